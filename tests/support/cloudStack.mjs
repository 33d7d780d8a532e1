// The real cloud service for tests of the program: a PostgreSQL cluster of its own
// in a temporary folder (reached only through a unix socket there), the service
// built by `make server` on a free loopback port, and a fake LINE Messaging API
// that records pushes. Pictures are offered to LINE under the service's own
// loopback address, so a test can fetch what LINE would fetch.
import { execFileSync, spawn } from 'node:child_process';
import { createHmac } from 'node:crypto';
import { chownSync, existsSync, mkdtempSync, readdirSync, rmSync, writeFileSync } from 'node:fs';
import { createServer } from 'node:http';
import { tmpdir, userInfo } from 'node:os';
import { join, resolve } from 'node:path';
import { freePort } from '../e2e/harness.mjs';

export const SERVER_BINARY = resolve(new URL('../../build/server/tavelon-cloud', import.meta.url).pathname);
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

function postgresBin() {
  const base = '/usr/lib/postgresql';
  const found = existsSync(base) ? readdirSync(base).filter((v) => existsSync(join(base, v, 'bin', 'initdb'))).sort() : [];
  if (!found.length) throw new Error('PostgreSQL server not installed (apt-get install postgresql)');
  return join(base, found[found.length - 1], 'bin');
}

const asRoot = userInfo().uid === 0;

/** Runs a PostgreSQL program as the cluster's owner (the postgres user when we are root). */
function asOwner(program, args) {
  const [cmd, argv] = asRoot ? ['runuser', ['-u', 'postgres', '--', program, ...args]] : [program, args];
  execFileSync(cmd, argv, { stdio: 'ignore' });
}

function listen(server) {
  return new Promise((res) => server.listen(0, '127.0.0.1', () => res(server.address().port)));
}

function readBody(req) {
  return new Promise((res) => {
    const parts = [];
    req.on('data', (d) => parts.push(d));
    req.on('end', () => res(Buffer.concat(parts).toString('utf8')));
  });
}

/** A fake LINE: bots by token, group names, and every push and reply received. */
export class FakeLine {
  bots = new Map();
  groups = new Map();
  pushes = [];
  replies = [];

  addBot(token, { userId, name, basicId = '@fake' }) {
    this.bots.set(token, { userId, name, basicId });
  }

  async start() {
    this.server = createServer(async (req, res) => {
      const body = await readBody(req);
      const token = (req.headers.authorization ?? '').replace(/^Bearer /, '');
      const bot = this.bots.get(token);
      const answer = (status, value) => {
        res.writeHead(status, { 'Content-Type': 'application/json' });
        res.end(JSON.stringify(value));
      };
      if (!bot) return answer(401, { message: 'Authentication failed' });
      if (req.method === 'GET' && req.url === '/v2/bot/info') {
        return answer(200, { userId: bot.userId, basicId: bot.basicId, displayName: bot.name });
      }
      const summary = /^\/v2\/bot\/group\/([A-Za-z0-9]+)\/summary$/.exec(req.url ?? '');
      if (req.method === 'GET' && summary) {
        const name = this.groups.get(summary[1]);
        return name ? answer(200, { groupId: summary[1], groupName: name }) : answer(404, {});
      }
      if (req.method === 'POST' && req.url === '/v2/bot/message/push') {
        this.pushes.push({ token, ...JSON.parse(body) });
        return answer(200, {});
      }
      if (req.method === 'POST' && req.url === '/v2/bot/message/reply') {
        this.replies.push({ token, ...JSON.parse(body) });
        return answer(200, {});
      }
      answer(404, {});
    });
    this.port = await listen(this.server);
    this.url = `http://127.0.0.1:${this.port}`;
  }

  stop() {
    this.server?.closeAllConnections?.();
    return new Promise((r) => (this.server ? this.server.close(() => r()) : r()));
  }
}

export class CloudStack {
  constructor() {
    this.line = new FakeLine();
  }

  async start({ centralToken = 'central-token' } = {}) {
    this.root = mkdtempSync(join(tmpdir(), 'tavelon-cloud-stack-'));
    if (asRoot) {
      const uid = Number(execFileSync('id', ['-u', 'postgres']).toString());
      const gid = Number(execFileSync('id', ['-g', 'postgres']).toString());
      chownSync(this.root, uid, gid);
    }
    const bin = postgresBin();
    const data = join(this.root, 'data');
    asOwner(join(bin, 'initdb'), ['--no-sync', '-A', 'trust', '-U', 'postgres', '-E', 'UTF8', '--locale=C.UTF-8', '-D', data]);
    asOwner(join(bin, 'pg_ctl'), ['-w', '-t', '120', '-D', data, '-l', join(this.root, 'log'),
      '-o', `-k ${this.root} -c listen_addresses='' -c fsync=off`, 'start']);
    this.pgStop = () => asOwner(join(bin, 'pg_ctl'), ['-w', '-D', data, '-m', 'immediate', 'stop']);

    this.line.addBot(centralToken, { userId: 'Ucentral0000000000000000000000000', name: 'Central Bot', basicId: '@central' });
    await this.line.start();

    this.port = await freePort();
    this.url = `http://127.0.0.1:${this.port}`;
    const key = execFileSync(SERVER_BINARY, ['keygen']).toString().trim();
    this.config = join(this.root, 'cloud.json');
    writeFileSync(this.config, JSON.stringify({
      listen: '127.0.0.1',
      port: this.port,
      threads: 8,
      database: `host=${this.root} port=5432 dbname=postgres user=postgres`,
      db_pool: 4,
      server_key: key,
      public_url: this.url,
      cors_origin: 'tavelon://app',
      line_api: this.line.url,
      central_bot: { token: centralToken, secret: 'central-secret', basic_id: '@central', name: 'Central Bot' },
      easyslip_api: 'http://127.0.0.1:9',
      easyslip_key: '',
      log_requests: false,
    }), { mode: 0o600 });
    this.service = spawn(SERVER_BINARY, ['serve', '-c', this.config], { stdio: ['ignore', 'ignore', 'pipe'] });
    this.log = '';
    this.service.stderr.on('data', (d) => (this.log += d));
    for (let i = 0; i < 300; i++) {
      try {
        const r = await fetch(`${this.url}/version`);
        if (r.ok) return this;
      } catch {
        /* not listening yet */
      }
      if (this.service.exitCode !== null) break;
      await sleep(100);
    }
    throw new Error(`the cloud service did not start: ${this.log}`);
  }

  /** Runs an operator command of the service (`admin …`). */
  admin(...args) {
    return execFileSync(SERVER_BINARY, ['admin', '-c', this.config, ...args]).toString();
  }

  /** Posts a LINE webhook call as LINE would, signed with the channel's secret. */
  webhook(event, { destination, secret }) {
    const body = JSON.stringify({ destination, events: [event] });
    const signature = createHmac('sha256', secret).update(body).digest('base64');
    return fetch(`${this.url}/line/webhook`, {
      method: 'POST',
      headers: { 'Content-Type': 'application/json', 'X-Line-Signature': signature },
      body,
    });
  }

  async stop() {
    if (this.service && this.service.exitCode === null) {
      this.service.kill('SIGTERM');
      await new Promise((r) => this.service.once('exit', r));
    }
    await this.line.stop();
    try {
      this.pgStop?.();
    } catch {
      /* already gone */
    }
    if (this.root) rmSync(this.root, { recursive: true, force: true });
  }
}
