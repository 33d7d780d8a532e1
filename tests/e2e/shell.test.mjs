// The real program under Xvfb: window, start, persistence, native dialogs, bridge.
import assert from 'node:assert/strict';
import { after, before, describe, it } from 'node:test';
import { findWindow, run, startProgram } from './harness.mjs';

describe('the program', () => {
  let app;
  before(async () => {
    app = await startProgram();
  });
  after(async () => app?.close());

  it('opens a 1360 x 860 window titled for the program, refusing to shrink below 1024 x 680', async () => {
    const { stdout } = await run('xdotool', ['search', '--onlyvisible', '--name', 'TAVELON - จัดการธุรกิจของคุณให้ง่ายขึ้น']);
    const id = stdout.trim().split('\n')[0];
    const geo = await run('xdotool', ['getwindowgeometry', id]);
    assert.match(geo.stdout, /Geometry: 1360x860/);
    await run('xdotool', ['windowsize', id, '600', '400']);
    await new Promise((r) => setTimeout(r, 500));
    const small = await run('xdotool', ['getwindowgeometry', id]);
    const [, w, h] = /Geometry: (\d+)x(\d+)/.exec(small.stdout).map(Number);
    assert.ok(w >= 1024 && h >= 680, `shrunk to ${w}x${h}`);
    await run('xdotool', ['windowsize', id, '1360', '860']);
  });

  it('draws the designer with the working sheet at start', async () => {
    const state = await app.exec(`return {
      view: !document.getElementById('view-editor').hidden,
      active: document.querySelector('.side-item.active').dataset.view,
      elements: doc.elements.length,
      title: document.getElementById('docTitle').value,
      stored: localStorage.getItem('lotto_current') !== null,
    };`);
    assert.deepEqual({ ...state, title: state.title.startsWith('แนวทางวันที่ ') }, {
      view: true, active: 'editor', elements: state.elements, title: true, stored: true,
    });
    assert.ok(state.elements > 0);
  });

  it('rejects an unknown command and a missing argument with their error texts', async () => {
    assert.deepEqual(await app.evalPromise(`tavelon.invoke('no_such_command', {})`),
      { ok: false, e: 'unknown command: no_such_command' });
    assert.deepEqual(await app.evalPromise(`tavelon.invoke('pick_folder', {})`),
      { ok: false, e: 'command pick_folder: missing argument `title`' });
    assert.deepEqual(await app.evalPromise(`tavelon.invoke('pick_folder', { title: 5 })`),
      { ok: false, e: 'command pick_folder: argument `title` must be text' });
    // Arguments that are not JSON are refused before they leave the page, and the host goes on.
    const bigint = await app.evalPromise(`tavelon.invoke('app_info', { n: 10n })`);
    assert.equal(bigint.ok, false);
    assert.match(bigint.e, /^bridge: .*BigInt/);
    assert.equal((await app.evalPromise(`tavelon.invoke('app_info')`)).v.version, '3.0.0');
  });

  it('confirm blocks the script until answered; Escape gives false, Enter (OK) gives true', async () => {
    for (const [key, expected] of [['Escape', false], ['Return', true]]) {
      await app.exec('window.__answer = undefined;');
      // The automation layer answers the script call at once while a dialog is open;
      // the script itself stays blocked, and its answer is read afterwards.
      const pending = app.execAsync(`
        const done = arguments[arguments.length - 1];
        const before = Date.now();
        const r = confirm('ยืนยันไหม?');
        window.__answer = { r, waited: Date.now() - before };
        done(window.__answer);`).catch(() => null);
      const dialog = await findWindow('^Tavelon$');
      await new Promise((r) => setTimeout(r, 400));
      assert.equal(await app.exec('return window.__answer === undefined').catch(() => true), true);
      await run('xdotool', ['windowactivate', '--sync', dialog]);
      await run('xdotool', ['key', key]);
      await pending;
      const out = await app.waitFor('return window.__answer;');
      assert.equal(out.r, expected, key);
      assert.ok(out.waited >= 300, 'the script went on before the answer');
    }
  });
});

describe('the working sheet across a restart', () => {
  it('keeps a changed document', async () => {
    const first = await startProgram();
    const profile = first.profile;
    await first.exec(`setRatio('3:4'); setBgColor('#123456');`);
    await first.close();
    const second = await startProgram({ profile });
    try {
      const doc = await second.exec(`return { ratio: doc.ratio, bg: doc.bg, color: doc.bgColor, h: CANVAS_H };`);
      assert.deepEqual(doc, { ratio: '3:4', bg: null, color: '#123456', h: 1440 });
    } finally {
      await second.close();
    }
  });
});
