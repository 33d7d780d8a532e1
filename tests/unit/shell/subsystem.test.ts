// @vitest-environment happy-dom
import { describe, expect, it } from 'vitest';
import { expose, exposeGetters } from '../../../src/shell/globals';
import { runStartSteps } from '../../../src/shell/startSteps';
import { joinPage } from '../../../src/shell/subsystem';
import { runEnterHooks, runLeaveHooks } from '../../../src/shell/viewHooks';

const g = globalThis as Record<string, unknown>;

describe('expose', () => {
  it('puts names on the global scope', () => {
    expose({ tstAlpha: 1, tstBeta: 'b' });
    expect([g.tstAlpha, g.tstBeta]).toEqual([1, 'b']);
  });

  it.each([
    ['a name another module exposed', 'tstAlpha'],
    ['a name the page itself defines', 'setTimeout'],
    ['a getter another module exposed', 'tstLive'],
  ])('refuses %s, and puts none of the batch', (_what, name) => {
    exposeGetters({ tstLive: () => 0 });
    const before = g[name];
    expect(() => expose({ tstFresh: 1, [name]: 'other' })).toThrow(name);
    expect(g[name]).toBe(before);
    expect('tstFresh' in g).toBe(false);
    delete g.tstLive;
  });

  it('getters read the value afresh and cannot be assigned by accident', () => {
    let n = 1;
    exposeGetters({ tstCount: () => n });
    n = 2;
    expect(g.tstCount).toBe(2);
    expect(() => exposeGetters({ tstCount: () => 3 })).toThrow('tstCount');
  });
});

describe('joinPage', () => {
  it('puts the markup in, mounts, registers start steps and view hooks, then names', () => {
    document.body.innerHTML = '<section id="view-templates"></section>';
    const seen: string[] = [];
    joinPage({
      name: 'tstTemplates',
      markup: { templates: '<div id="tplGrid"></div>' },
      mount: () => seen.push(document.getElementById('tplGrid') ? 'mount after markup' : 'mount before markup'),
      start: [['templateList', () => seen.push('list 1')], ['seedTemplates', () => seen.push('seed')], ['templateList', () => seen.push('list 2')]],
      enter: { templates: () => seen.push('enter') },
      leave: { templates: () => seen.push('leave') },
      globals: { tstRenderTemplates: () => undefined },
      getters: { tstTemplateCount: () => 2 },
    });
    runStartSteps();
    runEnterHooks('templates');
    runLeaveHooks('templates');
    // Start steps run in the start's fixed order, steps sharing a name in their order.
    expect(seen).toEqual(['mount after markup', 'seed', 'list 1', 'list 2', 'enter', 'leave']);
    expect([typeof g.tstRenderTemplates, g.tstTemplateCount]).toEqual(['function', 2]);
  });

  it('refuses a subsystem that has joined already', () => {
    joinPage({ name: 'tstOnce' });
    expect(() => joinPage({ name: 'tstOnce' })).toThrow('tstOnce');
  });
});
