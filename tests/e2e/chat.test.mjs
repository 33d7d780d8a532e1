// The chat view in the real program, with three local stand-in services: views made
// lazily and kept alive, placed over the chat host, parked when the view is left;
// sign-in cookies kept across a restart; the IP chip and the proxy; a hostile page
// that reaches nothing of the program.
import assert from 'node:assert/strict';
import { chmodSync, existsSync, mkdirSync, readFileSync, readdirSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { after, before, describe, it } from 'node:test';
import { findWindow, run, startProgram, tempDir } from './harness.mjs';
import { startProxy, startService } from '../support/chatStubs.mjs';

const DIRECT = '🌐 เชื่อมต่อตรง (ไม่ผ่านพร็อกซี)';

/** Counts screen pixels near each colour, over the whole X screen (only the program is on it). */
async function screenColours(colours) {
  const { stdout } = await run('import', ['-window', 'root', '-depth', '8', 'ppm:-'], { encoding: 'buffer', maxBuffer: 64 << 20 });
  const header = stdout.subarray(0, 64).toString('latin1').match(/^P6\s+(\d+)\s+(\d+)\s+255\s/);
  assert.ok(header, 'a PPM screenshot');
  const data = stdout.subarray(header[0].length);
  const counts = Object.fromEntries(Object.keys(colours).map((k) => [k, 0]));
  for (let i = 0; i + 2 < data.length; i += 3) {
    for (const [k, [r, g, b]] of Object.entries(colours)) {
      if (Math.abs(data[i] - r) < 12 && Math.abs(data[i + 1] - g) < 12 && Math.abs(data[i + 2] - b) < 12) counts[k]++;
    }
  }
  return counts;
}

const COLOURS = { line: [255, 0, 255], whatsapp: [0, 255, 255], messenger: [255, 255, 0] };

async function until(what, fn, timeout = 30000) {
  const end = Date.now() + timeout;
  let last;
  while (Date.now() < end) {
    last = await fn();
    if (last) return last;
    await new Promise((r) => setTimeout(r, 150));
  }
  throw new Error(`timed out waiting for ${what} (last: ${JSON.stringify(last)})`);
}

const childViews = async (app) => (await app.evalPromise(`tavelon.invoke('child_views')`)).v;
const hostRect = (app) => app.exec('return chatHostRect();');
const chipText = (app) => app.exec(`return document.getElementById('ipChip').textContent;`);

async function setProxyThroughChip(app, address) {
  await app.exec(`document.getElementById('ipChip').click(); return true;`);
  await app.waitFor(`return !!document.querySelector('.modal-input');`);
  await app.exec(
    `const input = document.querySelector('.modal-input'); input.value = arguments[0]; document.querySelector('.modal-ok').click(); return true;`,
    address,
  );
}

describe('chat view with stand-in services', () => {
  const services = {};
  let proxy;
  let profile;
  let env;

  before(async () => {
    services.line = await startService('line', '#ff00ff');
    services.whatsapp = await startService('whatsapp', '#00ffff');
    services.messenger = await startService('messenger', '#ffff00');
    proxy = await startProxy();
    profile = tempDir();
    env = {
      TAVELON_CHAT_LINE_URL: services.line.url,
      TAVELON_CHAT_WHATSAPP_URL: services.whatsapp.url,
      TAVELON_CHAT_MESSENGER_URL: services.messenger.url,
    };
  });
  after(async () => {
    for (const s of Object.values(services)) await s.close();
    await proxy?.close();
  });

  it('makes views lazily, keeps them alive, follows the window and leaves nothing over other views', async () => {
    const app = await startProgram({ profile, env });
    try {
      assert.equal(await chipText(app), DIRECT);
      assert.deepEqual(await childViews(app), [], 'no view before the chat view is entered');

      await app.exec(`switchView('chat'); return true;`);
      await until('the LINE page', () => services.line.last());
      let views = await childViews(app);
      assert.deepEqual(views.map((v) => v.handle), ['cwv-line'], 'only LINE OA is made on first entry');
      assert.equal(services.whatsapp.requests.length + services.messenger.requests.length, 0);
      const rect = await hostRect(app);
      await until('LINE over the chat host', async () => {
        const [v] = await childViews(app);
        return v.x === rect.x && v.y === rect.y && v.width === rect.width && v.height === rect.height;
      });
      const tick = await until('LINE reporting its size', () => {
        const t = services.line.last();
        return Number(t.w) === rect.width && t;
      });
      assert.match(tick.ua, /Version\/[\d.]+ Safari\//, 'the chat views speak as Safari');
      assert.notEqual(tick.ua, await app.exec('return navigator.userAgent;'), 'the main view keeps its own user agent');
      // Placed is not yet painted: the screen follows a frame later.
      await until('LINE on the screen', async () => (await screenColours(COLOURS)).line > 10000);

      // WhatsApp and back: each page keeps running where it was.
      await app.exec(`chatOpen('whatsapp'); return true;`);
      await until('the WhatsApp page', () => services.whatsapp.last());
      const lineCounter = Number(services.line.last().counter);
      await app.exec(`chatOpen('line'); return true;`);
      await until('LINE counting on', () => Number(services.line.last().counter) > lineCounter + 2);
      await app.exec(`chatOpen('whatsapp'); return true;`);
      await until('WhatsApp shown again', async () => (await childViews(app)).find((v) => v.handle === 'cwv-whatsapp').x === rect.x);
      assert.equal(services.line.loads(), 1, 'LINE was never loaded again');
      assert.equal(services.whatsapp.loads(), 1, 'WhatsApp was never loaded again');
      assert.equal(new Set(services.whatsapp.reports.map((r) => r.load)).size, 1);
      views = await childViews(app);
      assert.deepEqual(views.map((v) => v.handle), ['cwv-line', 'cwv-whatsapp']);
      assert.deepEqual(views.find((v) => v.handle === 'cwv-line'), { ...views[0], x: -6000, y: -6000 }, 'LINE parked');

      // The window grows smaller: the shown view follows the chat host.
      const win = await app.windowRect();
      await app.setWindowRect({ width: win.width - 200, height: win.height - 120 });
      const smaller = await until('a smaller chat host', async () => {
        const r = await hostRect(app);
        return r.width < rect.width && r;
      });
      await until('WhatsApp over the new host area', async () => {
        const r = await hostRect(app);
        const v = (await childViews(app)).find((c) => c.handle === 'cwv-whatsapp');
        return v.x === r.x && v.y === r.y && v.width === r.width && v.height === r.height;
      });
      assert.ok(smaller.width <= rect.width - 150);

      // Reload reloads the shown service only.
      await app.exec(`chatReload(); return true;`);
      await until('WhatsApp loaded again', () => services.whatsapp.loads() === 2);
      assert.equal(services.line.loads(), 1);

      // The designer: no part of any service is left over it.
      await app.exec(`switchView('editor'); return true;`);
      await until('every view parked', async () => (await childViews(app)).every((v) => v.x === -6000 && v.y === -6000));
      const shot = await until('a screen without chat colours', async () => {
        const c = await screenColours(COLOURS);
        return Object.values(c).every((n) => n === 0) && c;
      });
      assert.deepEqual(shot, { line: 0, whatsapp: 0, messenger: 0 });
      assert.equal(proxy.seen.length, 0, 'direct connections do not touch the proxy');
    } finally {
      await app.close();
    }
  });

  it('keeps the sign-in cookie across a restart, and connects through the proxy the chip names', async () => {
    const firstCookie = services.line.requests.find((r) => r.path === '/report')?.cookie;
    assert.match(firstCookie ?? '', /sid=/, 'the stand-in gave a cookie in the first run');
    const app = await startProgram({ profile, env });
    try {
      await setProxyThroughChip(app, proxy.address);
      await app.waitFor(`return document.getElementById('ipChip').textContent.includes(${JSON.stringify(proxy.address)});`);
      assert.equal(await chipText(app), `🛡️ แชทผ่านพร็อกซี: ${proxy.address}`);

      const before = services.line.requests.length;
      await app.exec(`switchView('chat'); return true;`);
      await until('LINE loaded again after the restart', () => services.line.loads() === 2);
      const after = services.line.requests.slice(before);
      assert.ok(after.length > 0);
      assert.ok(after.every((r) => r.cookie === firstCookie), 'every request carries the cookie of the first run');
      assert.ok(proxy.seen.some((u) => u.startsWith(services.line.url)), 'the page came through the proxy');

      // Refused addresses change nothing; an empty one connects directly.
      await setProxyThroughChip(app, 'http://user:secret@127.0.0.1:9');
      await app.waitFor(`return document.getElementById('toast').textContent.includes('ไม่รองรับชื่อผู้ใช้');`);
      assert.equal(await chipText(app), `🛡️ แชทผ่านพร็อกซี: ${proxy.address}`);
      assert.equal(await app.exec(`return localStorage.getItem('lotto_chat_proxy');`), JSON.stringify(proxy.address));
      await setProxyThroughChip(app, '');
      await app.waitFor(`return document.getElementById('ipChip').textContent === ${JSON.stringify(DIRECT)};`);
      // The services connect again, directly now: later requests pass the proxy by.
      await until('LINE reloaded on the new route', () => services.line.loads() === 3);
      const seen = proxy.seen.length;
      const reports = services.line.reports.length;
      await until('more LINE reports', () => services.line.reports.length >= reports + 5);
      assert.equal(proxy.seen.length, seen);
    } finally {
      await app.close();
    }
  });
});

describe('a hostile page in a chat view', () => {
  let stub;
  before(async () => {
    stub = await startService('hostile', '#ff00ff');
  });
  after(async () => stub?.close());

  it('reaches no host command, changes nothing in the main view and opens no window', async () => {
    const app = await startProgram({ env: { TAVELON_CHAT_LINE_URL: stub.url + 'hostile' } });
    try {
      // Compared by id: a window of an earlier test may still be closing meanwhile.
      const windows = async () => (await run('xdotool', ['search', '--onlyvisible', '--name', '.*'])).stdout.trim().split('\n');
      const windowsBefore = await windows();
      await app.exec(`window.__kept = 'ours'; return true;`);
      const mainUrl = await app.exec('return location.href;');
      await app.exec(`switchView('chat'); return true;`);
      const report = await until('the hostile page done', () => stub.last('hostile'), 45000);
      const result = JSON.parse(report.result);
      assert.equal(result.tavelon, 'undefined');
      assert.equal(result.handlers, 'none');
      assert.equal(result.parent, 'true', 'a child view has no parent to post to');
      assert.equal(result.open, 'null|null', 'window.open gives nothing');
      assert.match(result.fetchOurs, /^threw/, 'our pages cannot be fetched');
      assert.doesNotMatch(result.frame, /tavelon object|tavelon function/);

      // The page is still where it was: its navigations to our pages and to files were refused.
      const alive = await until('the page alive after its navigations', () => stub.last('alive'));
      assert.equal(alive.href, stub.url + 'hostile');
      assert.deepEqual((await childViews(app)).map((v) => v.handle), ['cwv-line'], 'no view made by the page');
      assert.equal((await app.cmd('GET', '/window/handles')).length, 1, 'no window of ours opened');
      assert.equal(await app.exec('return window.__kept + " " + location.href + " " + CURVIEW;'), `ours ${mainUrl} chat`);
      assert.ok(!stub.requests.some((r) => r.path === '/popup' || r.path === '/evil'), 'no pop-up or view was loaded');
      assert.deepEqual((await windows()).filter((id) => !windowsBefore.includes(id)), [], 'no new window on the screen');
    } finally {
      await app.close();
    }
  });
});

describe('downloads of a chat service', () => {
  let stub;
  before(async () => {
    stub = await startService('files', '#ffffff');
  });
  after(async () => stub?.close());

  it('go into the download folder under safe names, never over an existing file', async () => {
    const home = tempDir('tavelon-home-');
    const downloads = join(home, 'Downloads');
    mkdirSync(downloads);
    writeFileSync(join(downloads, 'evil_name.txt'), 'mine');
    const app = await startProgram({
      env: { HOME: home, XDG_CONFIG_HOME: join(home, '.config'), TAVELON_CHAT_LINE_URL: stub.url + 'downloads' },
    });
    try {
      await app.exec(`switchView('chat'); return true;`);
      // Files still being written carry WebKit's partial suffix and are renamed when done.
      const fresh = () => readdirSync(downloads).filter((n) => n !== 'evil_name.txt' && !n.endsWith('.wkdownload'));
      const read = (n) => {
        try {
          return readFileSync(join(downloads, n), 'utf8');
        } catch {
          return '';
        }
      };
      const bodies = await until('both downloads written', () => {
        const got = fresh().map(read).sort();
        return got.join() === 'from the service ?1,from the service ?2' && got;
      });
      assert.equal(bodies.length, 2);
      assert.equal(readFileSync(join(downloads, 'evil_name.txt'), 'utf8'), 'mine', 'the earlier file is untouched');
      for (const n of fresh()) assert.match(n, /^evil_name.*\.txt$/, 'a safe name');
      assert.deepEqual(readdirSync(home).filter((n) => n.includes('evil')), [], 'nothing outside the download folder');
    } finally {
      await app.close();
    }
  });
});

describe('new windows of a chat service', () => {
  let stub;
  before(async () => {
    stub = await startService('links', '#00ff00');
  });
  after(async () => stub?.close());

  it("open in the user's browser when the user clicked, and nowhere when a script asked", async () => {
    // A stand-in browser: the desktop's handler of web addresses notes what it was given.
    const home = tempDir('tavelon-home-');
    const opened = join(home, 'opened.txt');
    const browser = join(home, 'browser.sh');
    writeFileSync(browser, `#!/bin/sh\nprintf '%s\\n' "$1" >> '${opened}'\n`);
    chmodSync(browser, 0o755);
    mkdirSync(join(home, '.local/share/applications'), { recursive: true });
    mkdirSync(join(home, '.config'), { recursive: true });
    writeFileSync(join(home, '.local/share/applications/stand-in-browser.desktop'),
      `[Desktop Entry]\nType=Application\nName=Stand-in browser\nExec=${browser} %u\nMimeType=x-scheme-handler/http;x-scheme-handler/https;\n`);
    writeFileSync(join(home, '.config/mimeapps.list'),
      '[Default Applications]\nx-scheme-handler/http=stand-in-browser.desktop\nx-scheme-handler/https=stand-in-browser.desktop\n');
    const app = await startProgram({
      env: {
        HOME: home, XDG_CONFIG_HOME: join(home, '.config'), XDG_DATA_HOME: join(home, '.local/share'),
        TAVELON_CHAT_LINE_URL: stub.url + 'links',
      },
    });
    try {
      await app.exec(`switchView('chat'); return true;`);
      await until('the links page', () => stub.requests.some((r) => r.path === '/links'));
      const rect = await hostRect(app);
      await until('the page on the screen', async () => (await screenColours({ green: [0, 255, 0] })).green > 10000);
      const win = await findWindow('TAVELON');
      const geometry = (await run('xdotool', ['getwindowgeometry', '--shell', win])).stdout;
      const at = Object.fromEntries(geometry.trim().split('\n').map((l) => l.split('=')));
      const x = Number(at.X) + rect.x + Math.round(rect.width / 2);
      const y = Number(at.Y) + rect.y + Math.round(rect.height / 2);
      await run('xdotool', ['mousemove', String(x), String(y), 'click', '1']);
      const got = await until('the browser given the address', () => existsSync(opened) && readFileSync(opened, 'utf8'));
      assert.equal(got, stub.url + 'clicked\n');
      assert.ok(!stub.requests.some((r) => r.path === '/clicked' || r.path === '/scripted'), 'neither opened in the program');
      assert.deepEqual((await childViews(app)).map((v) => v.handle), ['cwv-line']);
    } finally {
      await app.close();
    }
  });
});
