// The real program against the real cloud service (server/, over a throwaway
// PostgreSQL): the relay state loads, a job's send to a group the service does
// not know is logged with the service's own error code's message. Skipped when
// the service has not been built or PostgreSQL is not installed.
import assert from 'node:assert/strict';
import { execFileSync, spawn } from 'node:child_process';
import { chownSync, existsSync, readdirSync, writeFileSync } from 'node:fs';
import { createServer } from 'node:net';
import { join } from 'node:path';
import { after, before, describe, it } from 'node:test';
import { ROOT, startProgram, tempDir } from './harness.mjs';

const CLOUD = join(ROOT, 'build', 'server', 'tavelon-cloud');
const PG_ROOT = '/usr/lib/postgresql';
const pgBin = existsSync(PG_ROOT) ? readdirSync(PG_ROOT).map((v) => join(PG_ROOT, v, 'bin')).find((b) => existsSync(join(b, 'initdb'))) : undefined;
const asRoot = process.getuid?.() === 0;
const skip = !existsSync(CLOUD) ? 'the cloud service is not built (make server)' : !pgBin ? 'PostgreSQL is not installed' : false;
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

/** Runs a PostgreSQL tool as the cluster's owner (postgres when we are root). */
function pg(tool, args) {
  const bin = join(pgBin, tool);
  return asRoot ? execFileSync('runuser', ['-u', 'postgres', '--', bin, ...args]) : execFileSync(bin, args);
}

function freePort() {
  return new Promise((res) => {
    const srv = createServer();
    srv.listen(0, '127.0.0.1', () => {
      const { port } = srv.address();
      srv.close(() => res(port));
    });
  });
}

describe('auto-send against the cloud service', { skip }, () => {
  const root = tempDir('tavelon-cloud-pg-');
  let service;
  let app;
  let url;

  before(async () => {
    if (asRoot) chownSync(root, Number(execFileSync('id', ['-u', 'postgres']).toString().trim()), 0);
    pg('initdb', ['--no-sync', '-A', 'trust', '-U', 'postgres', '-E', 'UTF8', '--locale=C.UTF-8', '-D', join(root, 'data')]);
    pg('pg_ctl', ['-w', '-D', join(root, 'data'), '-l', join(root, 'log'), '-o', `-k ${root} -c listen_addresses='' -c fsync=off`, 'start']);
    pg('createdb', ['-h', root, 'tavelon']);
    const port = await freePort();
    url = `http://127.0.0.1:${port}`;
    const config = join(root, 'cloud.json');
    writeFileSync(config, JSON.stringify({
      listen: '127.0.0.1', port, threads: 4, database: `host=${root} user=postgres dbname=tavelon`, db_pool: 2,
      server_key: execFileSync(CLOUD, ['keygen']).toString().trim(), public_url: '', cors_origin: 'tavelon://app',
      line_api: 'http://127.0.0.1:9', central_bot: { token: '', secret: '', basic_id: '', name: '' },
      easyslip_api: 'http://127.0.0.1:9', easyslip_key: '', log_requests: false,
    }));
    service = spawn(CLOUD, ['serve', '-c', config], { stdio: 'ignore' });
    for (let i = 0; i < 100; i++) {
      try {
        if ((await fetch(url + '/version')).status) break;
      } catch {
        await sleep(100);
      }
    }
    app = await startProgram({ env: { TAVELON_CLOUD_URL: url } });
  });

  after(async () => {
    await app?.close();
    if (service && service.exitCode === null) {
      service.kill('SIGTERM');
      await new Promise((r) => service.once('exit', r));
    }
    try {
      pg('pg_ctl', ['-w', '-D', join(root, 'data'), '-m', 'immediate', 'stop']);
    } catch {
      /* not started */
    }
  });

  it('loads the relay state, tells the service the mode, and logs a send to an unknown group with its message', async () => {
    const out = await app.evalPromise(`(async () => {
      await setLineMode('central');
      const loaded = [lineLoaded, lineLoadErr, lineMode, lineSlots, lineGroups.length];
      const tpl = (await myTemplatesFull())[0].id;
      const now = new Date();
      const time = String(now.getHours()).padStart(2, '0') + ':' + String(now.getMinutes()).padStart(2, '0');
      saveAutoJobs([{ id: 1, owner: CURRENT_USER, lotto: 'หวยลาว', tpl, time, groups: ['Cgone'], caption: '{หวย}', enabled: true, lastSent: '' }]);
      await autoTick();
      return { loaded, log: autoLogs().map((e) => [e.ok, e.msg]) };
    })()`);
    assert.ok(out.ok, out.e);
    assert.deepEqual(out.v, {
      loaded: [true, '', 'central', 1, 0],
      log: [[false, 'กลุ่ม "(กลุ่มถูกยกเลิกการผูก)": กลุ่มนี้ยังไม่ได้ผูกกับบัญชี — ลองผูกใหม่']],
    });
  });

  it("linking in central mode without a central bot shows the service's message", async () => {
    await app.evalPromise('openLinkGroupModal()');
    assert.equal(await app.exec("return document.getElementById('toast').textContent;"), 'ระบบส่งไลน์ยังไม่เปิดใช้งานฝั่งเซิร์ฟเวอร์');
  });
});
