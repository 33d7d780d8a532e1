// The slip-verification key and the payment-QR reader in the real program: the key is
// kept sealed in the host, survives a restart and reaches a stand-in of the service
// only as the request header; a shop's QR picture is read back through the bridge.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { readFileSync } from 'node:fs';
import { createServer } from 'node:http';
import { join } from 'node:path';
import { after, before, describe, it } from 'node:test';
import { startProgram, tempDir } from './harness.mjs';

const KEY = 'esk_e2e_0c1d2e3f4a5b6c7d8e9f00112233beef';
const PAYLOAD = '00020101021129370016A000000677010111011300668123456785802TH530376463045D82';

describe('the slip-verification key and QR reader', () => {
  const seen = [];
  let service;
  let url;
  let app;
  const profile = tempDir();

  before(async () => {
    service = createServer((req, res) => {
      seen.push({ method: req.method, path: req.url, authorization: req.headers.authorization });
      res.setHeader('Content-Type', 'application/json');
      res.end(JSON.stringify({ status: 200, data: { application: { quota: { remaining: 7, max: 10 } } } }));
    });
    await new Promise((r) => service.listen(0, '127.0.0.1', r));
    url = `http://127.0.0.1:${service.address().port}`;
    app = await startProgram({ profile, env: { TAVELON_SLIP_URL: url } });
  });
  after(async () => {
    await app?.close();
    service?.close();
  });

  const invoke = (name, args = {}) => app.evalPromise(`tavelon.invoke(${JSON.stringify(name)}, ${JSON.stringify(args)})`);

  it('answers no_key before a key is saved', async () => {
    assert.deepEqual(await invoke('slip_key_status'), { ok: true, v: { present: false, hint: '' } });
    assert.deepEqual(await invoke('easyslip_info'), { ok: false, e: 'no_key' });
  });

  it('keeps the key sealed, across a restart, and sends it only as the Bearer header', async () => {
    assert.deepEqual(await invoke('slip_key_save', { key: KEY }), { ok: true, v: { ok: true } });
    await app.close();
    app = await startProgram({ profile, env: { TAVELON_SLIP_URL: url } });
    assert.deepEqual(await invoke('slip_key_status'), { ok: true, v: { present: true, hint: '••••••••beef' } });
    const info = await invoke('easyslip_info');
    assert.equal(info.ok, true, info.e);
    assert.equal(info.v.status, 200);
    assert.equal(JSON.parse(info.v.body).data.application.quota.remaining, 7);
    assert.deepEqual(seen.at(-1), { method: 'GET', path: '/v2/info', authorization: `Bearer ${KEY}` });
    const sealed = readFileSync(join(profile, 'secrets', 'easyslip-key.sealed'), 'utf8');
    assert.ok(!sealed.includes(KEY) && !sealed.includes('beef'));
    assert.equal(await app.exec(`return JSON.stringify(localStorage).includes(${JSON.stringify(KEY)});`), false);
  });

  it('reads a PromptPay QR picture through qr_decode', async () => {
    const dir = tempDir();
    const file = join(dir, 'shop-qr.png');
    execFileSync('qrencode', ['-s', '6', '-o', file, PAYLOAD]);
    const image = 'data:image/png;base64,' + readFileSync(file).toString('base64');
    const r = await invoke('qr_decode', { image, mode: 'account' });
    assert.equal(r.ok, true, r.e);
    assert.deepEqual(r.v.texts, [PAYLOAD]);
  });
});
