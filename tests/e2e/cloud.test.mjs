// The real program against the real cloud service (its own PostgreSQL, a fake LINE):
// the pages read the service's answers from their private origin, connect an own
// channel, link a group through a signed LINE webhook, and send a sheet that LINE
// can then fetch from the service.
import assert from 'node:assert/strict';
import { after, before, describe, it } from 'node:test';
import { CloudStack } from '../support/cloudStack.mjs';
import { startProgram } from './harness.mjs';

const OWN_TOKEN = 'own-channel-token';
const OWN_SECRET = '0123456789abcdef0123456789abcdef';
const OWN_BOT = 'Uown00000000000000000000000000001';
const GROUP = 'C0123456789abcdef0123456789abcdef';

describe('the program and the cloud service', () => {
  let stack;
  let s;

  before(async () => {
    stack = await new CloudStack().start();
    stack.line.addBot(OWN_TOKEN, { userId: OWN_BOT, name: 'ร้านเลขเด็ด' });
    stack.line.groups.set(GROUP, 'กลุ่ม <b>ลูกค้า</b> "VIP"');
    stack.admin('set-version', '9.1.0', '--url', 'https://example.invalid/tavelon.deb', '--notes', 'แก้ไขการส่งไลน์');
    s = await startProgram({ env: { TAVELON_CLOUD_URL: stack.url } });
  });

  after(async () => {
    await s?.close();
    await stack?.stop();
  });

  /** A JSON POST to the service made by the page itself, from its own origin. */
  const post = (route, fields = {}) =>
    s.evalPromise(`fetch(${JSON.stringify(stack.url + route)}, {
        method: 'POST', headers: { 'Content-Type': 'application/json' },
        body: JSON.stringify(Object.assign({ username: 'ร้านทดสอบ', machine_id: 'e2e-machine' }, ${JSON.stringify(fields)})),
      }).then((r) => r.json())`);

  it('answers the pages, which read the answers from their private origin', async () => {
    // The update offer set by the operator reaches the banner of the start.
    const banner = await s.waitFor(`const b = document.getElementById('updateBanner'); return b && !b.hidden && b.textContent;`);
    assert.match(banner, /มีเวอร์ชันใหม่ v9\.1\.0 — แก้ไขการส่งไลน์/);
    const groups = await post('/line/groups');
    assert.equal(groups.ok, true, JSON.stringify(groups));
    assert.deepEqual(groups.v.groups, []);
  });

  it('connects an own channel, links a group by a signed webhook, and sends a sheet by an auto-send test that LINE can fetch', async () => {
    // The program's own relay calls, under its own user name and device id.
    const call = (route, fields = {}) => s.evalPromise(`lineCall(${JSON.stringify(route)}, ${JSON.stringify(fields)})`);
    await s.evalPromise(`setLineMode('byo')`);
    const connected = await call('/line/connect', { token: OWN_TOKEN, secret: OWN_SECRET });
    assert.equal(connected.v.name, 'ร้านเลขเด็ด', JSON.stringify(connected));
    const { v: link } = await call('/line/linkcode');
    assert.match(link.code, /^[A-Z2-9]{6}$/, JSON.stringify(link));

    const event = {
      type: 'message', replyToken: 'reply-1', timestamp: Date.now(), mode: 'active',
      source: { type: 'group', groupId: GROUP, userId: 'U9999' },
      message: { type: 'text', id: '1', text: `ผูก ${link.code}` },
    };
    // A call signed with another secret is not LINE: it links nothing.
    const forged = await stack.webhook(event, { destination: OWN_BOT, secret: 'f'.repeat(32) });
    assert.notEqual(forged.status, 200);
    await s.evalPromise('refreshLineGroups(true)');
    assert.deepEqual(await s.exec('return lineGroups;'), []);

    const real = await stack.webhook(event, { destination: OWN_BOT, secret: OWN_SECRET });
    assert.equal(real.status, 200);
    assert.equal(stack.line.replies.length, 1, 'the bot answers in the group');
    await s.evalPromise('refreshLineGroups(true)');
    assert.deepEqual(await s.exec('return lineGroups;'), [{ group_id: GROUP, name: 'กลุ่ม <b>ลูกค้า</b> "VIP"' }]);

    // A job of the user's first template, sent now as the auto tab's test does.
    const sent = await s.evalPromise(`(async () => {
      const [tpl] = await myTemplatesFull();
      return autoSendJob({ id: 1, owner: CURRENT_USER, lotto: 'หวยรัฐบาลไทย', tpl: tpl.id, time: '06:00',
        groups: [${JSON.stringify(GROUP)}], caption: 'งวดนี้', enabled: true, lastSent: '' });
    })()`);
    assert.equal(sent.v, true, JSON.stringify(sent));

    assert.equal(stack.line.pushes.length, 1);
    const push = stack.line.pushes[0];
    assert.equal(push.token, OWN_TOKEN);
    assert.equal(push.to, GROUP);
    assert.deepEqual(push.messages[1], { type: 'text', text: 'งวดนี้' });
    const picture = await fetch(push.messages[0].originalContentUrl);
    assert.equal(picture.status, 200);
    assert.equal(picture.headers.get('content-type'), 'image/jpeg');
    const bytes = Buffer.from(await picture.arrayBuffer());
    assert.deepEqual([...bytes.subarray(0, 3)], [0xff, 0xd8, 0xff]);
    const log = await s.exec('return autoLogs();');
    assert.equal(log[0].ok, true, JSON.stringify(log));
  });
});
