// Drives the real program through WebKitGTK's WebDriver. Each session starts its own
// WebKitWebDriver on a free port; the program inherits the driver's environment,
// so tests pass TAVELON_* variables and a temporary HOME through `env`.
import { execFile, spawn } from 'node:child_process';
import { mkdtempSync } from 'node:fs';
import { createServer } from 'node:net';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { promisify } from 'node:util';

export const ROOT = resolve(new URL('../..', import.meta.url).pathname);
export const BINARY = join(ROOT, 'build', 'tavelon');

export function tempDir(prefix = 'tavelon-e2e-') {
  return mkdtempSync(join(tmpdir(), prefix));
}

export function freePort() {
  return new Promise((res, rej) => {
    const srv = createServer();
    srv.listen(0, '127.0.0.1', () => {
      const { port } = srv.address();
      srv.close(() => res(port));
    });
    srv.on('error', rej);
  });
}

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
export const run = promisify(execFile);

/** The id of the newest visible window whose title matches `name`, waiting for it to show. */
export async function findWindow(name, tries = 100) {
  for (let i = 0; i < tries; i++) {
    try {
      const { stdout } = await run('xdotool', ['search', '--onlyvisible', '--name', name]);
      const id = stdout.trim().split('\n').filter(Boolean).pop();
      if (id) return id;
    } catch {
      /* not shown yet */
    }
    await sleep(100);
  }
  throw new Error(`no window named ${name}`);
}

export class Session {
  constructor(driver, base, id) {
    this.driver = driver;
    this.base = base;
    this.id = id;
  }

  async cmd(method, path, body) {
    const res = await fetch(`${this.base}/session/${this.id}${path}`, {
      method,
      headers: { 'Content-Type': 'application/json' },
      body: body === undefined ? undefined : JSON.stringify(body),
    });
    const json = await res.json();
    if (json.value && json.value.error) {
      const err = new Error(`${json.value.error}: ${json.value.message}`);
      err.webdriver = json.value;
      throw err;
    }
    return json.value;
  }

  /** Runs a script body synchronously in the page (`return ...`). */
  exec(script, ...args) {
    return this.cmd('POST', '/execute/sync', { script, args });
  }

  /** Runs a script that calls its last argument with the result. */
  execAsync(script, ...args) {
    return this.cmd('POST', '/execute/async', { script, args });
  }

  /** Awaits a promise-returning expression in the page; rejections become { error }. */
  async evalPromise(expr) {
    const out = await this.execAsync(
      `const done = arguments[arguments.length - 1];
       Promise.resolve().then(() => (${expr})).then((v) => done({ ok: true, v }), (e) => done({ ok: false, e: String(e && e.message ? e.message : e) }));`,
    );
    return out;
  }

  async waitFor(script, { timeout = 15000, interval = 100 } = {}) {
    const end = Date.now() + timeout;
    let last;
    while (Date.now() < end) {
      try {
        last = await this.exec(script);
        if (last) return last;
      } catch (e) {
        last = e;
      }
      await sleep(interval);
    }
    throw new Error(`timed out waiting for: ${script} (last: ${last})`);
  }

  waitReady(timeout = 15000) {
    return this.waitFor(`return document.documentElement.dataset.ready === 'true' && typeof doc === 'object';`, { timeout });
  }

  windowRect() {
    return this.cmd('GET', '/window/rect');
  }

  setWindowRect(rect) {
    return this.cmd('POST', '/window/rect', rect);
  }

  async screenshotPng() {
    return Buffer.from(await this.cmd('GET', '/screenshot'), 'base64');
  }

  async close() {
    try {
      await fetch(`${this.base}/session/${this.id}`, { method: 'DELETE' });
    } catch {
      /* the driver may be gone already */
    }
    this.driver.kill('SIGTERM');
    await new Promise((r) => (this.driver.exitCode !== null ? r() : this.driver.once('exit', r)));
  }
}

/**
 * Starts the program under WebDriver with a profile folder (a new one unless given)
 * and extra environment for the program; `readyTimeout` allows a slow start (a
 * busy machine, a large profile).
 */
export async function startProgram({ profile = tempDir(), env = {}, args = [], readyTimeout } = {}) {
  const port = await freePort();
  const driver = spawn('WebKitWebDriver', [`--port=${port}`], {
    env: { ...process.env, TAVELON_CLOUD_URL: 'http://127.0.0.1:9', ...env },
    stdio: ['ignore', 'ignore', process.env.E2E_VERBOSE ? 'inherit' : 'ignore'],
  });
  const base = `http://127.0.0.1:${port}`;
  for (let i = 0; i < 100; i++) {
    try {
      const r = await fetch(`${base}/status`);
      if (r.ok) break;
    } catch {
      /* not listening yet */
    }
    await sleep(100);
  }
  const res = await fetch(`${base}/session`, {
    method: 'POST',
    headers: { 'Content-Type': 'application/json' },
    body: JSON.stringify({
      capabilities: {
        alwaysMatch: {
          'webkitgtk:browserOptions': { binary: BINARY, args: ['--automation', '--profile', profile, ...args] },
        },
      },
    }),
  });
  const json = await res.json();
  if (!json.value || !json.value.sessionId) {
    driver.kill();
    throw new Error('no WebDriver session: ' + JSON.stringify(json));
  }
  const session = new Session(driver, base, json.value.sessionId);
  session.profile = profile;
  await session.waitReady(readyTimeout);
  return session;
}

/**
 * Types `text` into the focused window. A letter that has no key on the keyboard
 * (Thai here) makes xdotool remap a key for it first; typed fast, the window may
 * read the key before it has learnt the new mapping and lose or change the letter,
 * so such letters go slowly.
 */
async function typeText(text) {
  for (const part of text.match(/[\x20-\x7e]+|[^\x20-\x7e]+/g) ?? []) {
    const wide = /[^\x20-\x7e]/.test(part);
    if (wide) await sleep(150);
    await run('xdotool', ['type', '--delay', wide ? '150' : '20', part]);
  }
}

/**
 * Picks `folder` in the native folder chooser titled `title` by typing it into the
 * location field and pressing Enter, as a user would.
 */
export async function chooseFolderIn(title, folder) {
  const id = await findWindow(title, 300);
  await run('xdotool', ['windowactivate', '--sync', id]);
  await run('xdotool', ['key', '--window', id, 'ctrl+l']);
  // The chooser gives no sign outside its window when the field is shown or has
  // finished completing the typed path; short pauses stand in for that.
  await sleep(200);
  await typeText(folder);
  await sleep(300);
  await run('xdotool', ['key', 'Return']);
}
