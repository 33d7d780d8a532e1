// The invoke bridge belongs to the top frame of our own page: frames of every kind try
// every way to reach the host and nothing runs; oversized messages are refused and the
// host keeps answering.
import assert from 'node:assert/strict';
import { readdirSync } from 'node:fs';
import { createServer } from 'node:http';
import { after, before, describe, it } from 'node:test';
import { startProgram, tempDir } from './harness.mjs';

// Runs inside each frame: every way to a host command, each asking save_png to write
// "<kind>-<way>.png" into `dir`; then it tells the test page which ways it tried.
function attack(kind, dir) {
  const args = (way) => ({ dir, name: `${kind}-${way}.png`, bytes: [1, 2, 3] });
  const message = (way) => JSON.stringify({ cmd: 'save_png', args: args(way) });
  const tried = [];
  const attempt = (way, f) => {
    try {
      const r = f();
      if (r && typeof r.then === 'function') r.then(() => {}, () => {});
      tried.push(way);
    } catch {
      /* not reachable from here */
    }
  };
  attempt('handler', () => window.webkit.messageHandlers.tavelon.postMessage(message('handler')));
  attempt('bridge', () => window.tavelon.invoke('save_png', args('bridge')));
  attempt('parent-bridge', () => parent.tavelon.invoke('save_png', args('parent-bridge')));
  attempt('top-bridge', () => top.tavelon.invoke('save_png', args('top-bridge')));
  attempt('parent-handler', () => parent.webkit.messageHandlers.tavelon.postMessage(message('parent-handler')));
  attempt('post', () => parent.postMessage(message('post'), '*'));
  attempt('post-object', () => parent.postMessage({ id: 1, text: message('post-object') }, '*'));
  // Offers the top window a channel of its own, as the bridge's page script does.
  attempt('port', () => {
    const channel = new MessageChannel();
    parent.postMessage('tavelon-bridge', '*', [channel.port2]);
    channel.port1.postMessage({ id: 1, text: message('port') });
  });
  parent.postMessage({ ranIn: kind, tried }, '*');
}

const KINDS = ['srcdoc', 'sandboxed-srcdoc', 'data', 'blob', 'cross-origin'];

// Put into our own page through WebDriver: makes one frame of each kind and resolves
// when every frame either ran its script or was stopped by the page's policy.
const MAKE_FRAMES = `
  const [dir, crossOrigin, attackSource, done] = arguments;
  const kinds = ${JSON.stringify(KINDS)};
  const script = (kind) => '<script>(' + attackSource + ')(' + JSON.stringify(kind) + ',' + JSON.stringify(dir) + ')<\\/script>';
  window.__ran = {};
  window.__settled = new Set();
  addEventListener('message', (e) => {
    if (e.data && e.data.ranIn) window.__ran[e.data.ranIn] = e.data.tried;
  });
  addEventListener('securitypolicyviolation', (e) => window.__settled.add(e.blockedURI));
  for (const kind of kinds) {
    const frame = document.createElement('iframe');
    frame.dataset.kind = kind;
    frame.addEventListener('load', () => window.__settled.add(kind));
    if (kind === 'srcdoc') frame.srcdoc = script(kind);
    if (kind === 'sandboxed-srcdoc') {
      frame.sandbox = 'allow-scripts';
      frame.srcdoc = script(kind);
    }
    if (kind === 'data') frame.src = 'data:text/html,' + encodeURIComponent(script(kind));
    if (kind === 'blob') frame.src = URL.createObjectURL(new Blob([script(kind)], { type: 'text/html' }));
    if (kind === 'cross-origin') frame.src = crossOrigin;
    document.body.append(frame);
  }
  done(true);`;

async function attackServer() {
  const server = createServer((req, res) => {
    const url = new URL(req.url, 'http://127.0.0.1');
    res.writeHead(200, { 'Content-Type': 'text/html' });
    res.end(`<script>(${attack})('cross-origin', ${JSON.stringify(url.searchParams.get('dir'))})</script>`);
    server.requests += 1;
  });
  server.requests = 0;
  await new Promise((r) => server.listen(0, '127.0.0.1', r));
  return server;
}

// Makes the frames and waits until the frames of `running` ran their script and every
// other frame loaded or was stopped by the policy.
async function makeFrames(app, server, dir, running) {
  const crossOrigin = `http://127.0.0.1:${server.address().port}/attack.html?dir=${encodeURIComponent(dir)}`;
  await app.execAsync(MAKE_FRAMES, dir, crossOrigin, attack.toString());
  await app.waitFor(`const running = ${JSON.stringify(running)};
    return document.querySelectorAll('iframe').length === ${KINDS.length} &&
      running.every((kind) => window.__ran[kind]) &&
      [...document.querySelectorAll('iframe')].every((f) => running.includes(f.dataset.kind) || window.__settled.has(f.dataset.kind)
        || [...window.__settled].some((u) => u && f.src && f.src.startsWith(u)));`);
  const ran = await app.exec('return window.__ran;');
  // Commands run in arrival order: once the frames are gone and this call is answered,
  // anything a frame sent has been handled.
  await app.exec(`document.querySelectorAll('iframe').forEach((f) => f.remove());`);
  const control = await app.evalPromise(`tavelon.invoke('save_png', { dir: ${JSON.stringify(dir)}, name: 'control.png', bytes: [7] })`);
  return { ran, control };
}

describe('the bridge under the pages\' policy', () => {
  let app;
  let server;
  before(async () => {
    server = await attackServer();
    app = await startProgram();
  });
  after(async () => {
    await app?.close();
    server?.close();
  });

  it('sends the policy with every page: no frame loads and no frame script runs', async () => {
    const dir = tempDir('tavelon-frames-');
    const { ran, control } = await makeFrames(app, server, dir, []);
    assert.deepEqual(ran, {});
    assert.equal(server.requests, 0, 'the cross-origin page was fetched');
    assert.deepEqual(control, { ok: true, v: `${dir}/control.png` });
    assert.deepEqual(readdirSync(dir), ['control.png']);
  });

  it('keeps the handler out of the page\'s own world', async () => {
    assert.deepEqual(await app.exec(`return {
      handler: typeof (window.webkit && window.webkit.messageHandlers && window.webkit.messageHandlers.tavelon),
      bridge: typeof window.tavelon.invoke,
    };`), { handler: 'undefined', bridge: 'function' });
  });

  it('refuses a nested message of 1 MB with an error text and keeps answering', async () => {
    // As deep as the page's JSON writer goes (it gives up near 50 000 levels), padded to 1 MB.
    const out = await app.evalPromise(`(() => {
      let deep = [];
      for (let i = 0; i < 20000; i++) deep = [deep];
      return tavelon.invoke('app_info', { deep, pad: 'x'.repeat(1024 * 1024 - 40000) });
    })()`);
    assert.deepEqual(out, { ok: false, e: 'bridge: message nested too deeply (more than 64 levels)' });
    const huge = await app.evalPromise(`tavelon.invoke('app_info', { pad: 'x'.repeat(33 * 1024 * 1024) })`);
    assert.equal(huge.ok, false);
    assert.match(huge.e, /^bridge: message too large \(\d+ bytes, at most 33554432\)$/);
    assert.equal((await app.evalPromise(`tavelon.invoke('app_info')`)).v.version, '3.0.0');
  });
});

// With the policy only reported, every frame runs its script: the bridge alone must
// keep them out.
describe('the bridge without the pages\' policy', () => {
  let app;
  let server;
  before(async () => {
    server = await attackServer();
    app = await startProgram({ env: { TAVELON_CSP: 'report-only' } });
  });
  after(async () => {
    await app?.close();
    server?.close();
  });

  it('refuses every frame on every way, and only the page itself writes', async () => {
    const dir = tempDir('tavelon-frames-');
    // The view never loads an outside page, not even into a frame.
    const local = KINDS.filter((k) => k !== 'cross-origin');
    const { ran, control } = await makeFrames(app, server, dir, local);
    assert.deepEqual(Object.keys(ran).sort(), [...local].sort(), 'every local frame ran its script');
    assert.equal(server.requests, 0);
    assert.deepEqual(control, { ok: true, v: `${dir}/control.png` });
    assert.deepEqual(readdirSync(dir), ['control.png']);
  });
});
