// The real program sends auto-send jobs in local mode into the stand-in LINE
// window that the host's desktop tests use, and never sends a job twice on one
// day, also when it is killed between marking the job and sending it.
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import { existsSync, readFileSync, readdirSync } from 'node:fs';
import { join } from 'node:path';
import { after, before, describe, it } from 'node:test';
import { ROOT, startProgram, tempDir } from './harness.mjs';
import { startStubCloud } from '../support/stubCloud.mjs';

const STAND_IN = join(ROOT, 'build', 'host', 'stand-in', 'line.exe');
const GROUPS = ['กลุ่ม "ทดสอบ" <b>1</b>', 'กลุ่มสอง'];
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

function logLines(file) {
  return existsSync(file) ? readFileSync(file, 'utf8').split('\n').filter(Boolean) : [];
}

async function startStandIn() {
  const log = join(tempDir('tavelon-line-'), 'line.log');
  const proc = spawn(STAND_IN, [log], { stdio: 'ignore' });
  for (let i = 0; i < 150 && !logLines(log).includes('ready'); i++) await sleep(100);
  assert.ok(logLines(log).includes('ready'), 'the stand-in LINE window is ready');
  return {
    log,
    lines: () => logLines(log),
    async until(done) {
      for (let i = 0; i < 100 && !done(logLines(log)); i++) await sleep(100);
    },
    stop: () => new Promise((r) => (proc.exitCode !== null || proc.signalCode !== null ? r() : (proc.once('exit', r), proc.kill('SIGTERM')))),
  };
}

/** The program started by this session's driver (its child), by process id. */
function programPid(app) {
  for (const pid of readdirSync('/proc').filter((n) => /^\d+$/.test(n))) {
    try {
      const stat = readFileSync(`/proc/${pid}/stat`, 'utf8');
      const ppid = Number(stat.slice(stat.lastIndexOf(')') + 2).split(' ')[1]);
      if (ppid === app.driver.pid) return Number(pid);
    } catch {
      /* gone meanwhile */
    }
  }
  return 0;
}

/** Puts a destination mode and one job due now into the page's store; gives the job. */
async function jobDueNow(app, groups, mode = 'local') {
  const out = await app.evalPromise(`(async () => {
    const tpl = (await myTemplatesFull())[0].id;
    save(lineModeKey(), ${JSON.stringify(mode)});
    const now = new Date();
    const time = String(now.getHours()).padStart(2, '0') + ':' + String(now.getMinutes()).padStart(2, '0');
    const job = { id: Date.now(), owner: CURRENT_USER, lotto: 'หวยลาว', tpl, time, groups: ${JSON.stringify(groups)},
      caption: '', enabled: true, lastSent: '' };
    saveAutoJobs([job]);
    return job;
  })()`);
  assert.ok(out.ok, out.e);
  return out.v;
}

const logEntries = (app) => app.exec('return autoLogs().map((e) => [e.ok, e.msg]);');

describe('auto-send in the program, local mode', () => {
  let app;
  let line;

  before(async () => {
    line = await startStandIn();
    app = await startProgram();
  });
  after(async () => {
    await app?.close();
    await line?.stop();
  });

  it('a job due now sends one picture per named group and logs one success per group', async () => {
    await jobDueNow(app, GROUPS);
    await app.exec('autoTick(); return true;');
    await app.waitFor('return autoLogs().length >= 2;', { timeout: 90000, interval: 300 });
    assert.deepEqual(await logEntries(app), [
      [true, 'ส่งเข้ากลุ่ม "กลุ่มสอง" (LINE PC ฟรี)'],
      [true, `ส่งเข้ากลุ่ม "${GROUPS[0]}" (LINE PC ฟรี)`],
    ]);
    // The stand-in saw each group's name searched, its chat opened, a picture pasted and sent
    // (a paste reaches its log when the clipboard has been served, which may come a little later).
    await line.until((l) => l.filter((x) => x.startsWith('message image ')).length >= 2);
    const lines = line.lines();
    const searched = [];
    let last = '';
    for (const l of lines) {
      if (l.startsWith('search ')) last = l.slice(7);
      if (l === 'click result') searched.push(last);
    }
    assert.deepEqual(searched, GROUPS);
    const pictures = lines.filter((l) => l.startsWith('message image '));
    assert.equal(pictures.length, 2);
    assert.match(pictures[0], /^message image 2160x\d+$/);
    assert.equal(lines.filter((l) => l === 'message enter').length, 2);
    // The job is marked for today; a second tick sends nothing.
    await app.evalPromise('autoTick()');
    assert.equal((await logEntries(app)).length, 2);
    assert.equal(await app.exec('return autoJobs()[0].lastSent === todayKey(new Date());'), true);
  });

  it('the auto tab shows the job and the history as text', async () => {
    const shown = await app.exec(`
      const pane = document.createElement('div');
      pane.id = 'aiAutoPane';
      document.getElementById('view-ai').append(pane);
      switchView('ai');
      renderAutoUI(pane);
      return {
        mode: pane.querySelector('.auto-mode.on').dataset.mode,
        groups: [...pane.querySelectorAll('.auto-local .auto-group-name')].map((n) => n.textContent),
        pill: pane.querySelector('.auto-job .auto-pill').textContent,
        history: [...pane.querySelectorAll('.auto-log-msg')].map((n) => n.textContent),
        images: pane.querySelectorAll('.auto-log img, .auto-job-name b').length,
      };`);
    assert.deepEqual(shown, {
      mode: 'local',
      groups: ['เพิ่มกลุ่ม'],
      pill: 'ส่งแล้ววันนี้',
      history: ['ส่งเข้ากลุ่ม "กลุ่มสอง" (LINE PC ฟรี)', `ส่งเข้ากลุ่ม "${GROUPS[0]}" (LINE PC ฟรี)`],
      images: 0,
    });
  });

  it('with LINE PC not running the run logs "LINE PC ไม่ได้เปิดอยู่"', async () => {
    await line.stop();
    await jobDueNow(app, []);
    await app.evalPromise('autoTick()');
    await app.waitFor('return autoLogs().length >= 3;', { timeout: 60000, interval: 300 });
    assert.deepEqual((await logEntries(app))[0], [false, 'LINE PC ไม่ได้เปิดอยู่']);
    await jobDueNow(app, ['ก']);
    await app.evalPromise('autoTick()');
    await app.waitFor('return autoLogs().length >= 4;', { timeout: 60000, interval: 300 });
    assert.deepEqual((await logEntries(app))[0], [false, 'กลุ่ม "ก": LINE PC ไม่ได้เปิดอยู่']);
  });
});

describe('auto-send killed during a send', () => {
  const profile = tempDir('tavelon-autosend-kill-');
  let app;
  let line;

  before(async () => {
    line = await startStandIn();
  });
  after(async () => {
    await app?.close();
    await line?.stop();
  });

  it('does not send the job a second time that day after a restart', async (t) => {
    app = await startProgram({ profile });
    const job = await jobDueNow(app, ['กลุ่มสอง']);
    await app.exec('autoTick(); return true;');
    // The mark is stored before the picture is made; end the program as soon as it is there.
    await app.waitFor(`return autoJobs()[0].lastSent === todayKey(new Date());`, { timeout: 30000, interval: 20 });
    const pid = programPid(app);
    assert.ok(pid > 0, 'the program process is known');
    process.kill(pid, 'SIGKILL');
    await app.close();
    const sentBefore = line.lines().filter((l) => l === 'message enter').length;
    t.diagnostic(`killed with ${line.lines().filter((l) => l.startsWith('search ')).length} search steps and ${sentBefore} sends done`);

    app = await startProgram({ profile });
    assert.equal(await app.exec('return autoJobs()[0].lastSent === todayKey(new Date());'), true, 'the mark survived the kill');
    assert.equal(await app.exec('return autoJobs()[0].id;'), job.id);
    await app.evalPromise('autoTick()');
    assert.equal(await app.exec('return autoLogs().length;'), 0);
    const after = line.lines();
    assert.equal(after.filter((l) => l === 'message enter').length, sentBefore, 'no second send');
    assert.ok(sentBefore <= 1);
  });
});

describe('auto-send in the program, central mode', () => {
  let app;
  let cloud;

  before(async () => {
    cloud = await startStubCloud();
    app = await startProgram({ env: { TAVELON_CLOUD_URL: cloud.url } });
  });
  after(async () => {
    await app?.close();
    await cloud?.close();
  });

  it('posts the JPEG to each linked group, logs per group and shows the credits left', async () => {
    cloud.answer('/line/groups', { ok: true, groups: [{ group_id: 'G1', name: 'ลูกค้า <i>1</i>' }], credits: 9, slots: 2, mode: 'central' });
    cloud.answer('/line/send', { ok: true, credits: 8 });
    await app.evalPromise('refreshLineGroups(true)');
    await jobDueNow(app, ['G1', 'G-gone'], 'central');
    await app.evalPromise('autoTick()');
    assert.deepEqual(await logEntries(app), [
      [true, 'ส่งเข้ากลุ่ม "(กลุ่มถูกยกเลิกการผูก)" สำเร็จ'],
      [true, 'ส่งเข้ากลุ่ม "ลูกค้า <i>1</i>" สำเร็จ'],
    ]);
    const sends = cloud.requests.filter((r) => r.path === '/line/send');
    assert.deepEqual(sends.map((r) => r.body.group_id), ['G1', 'G-gone']);
    assert.equal(sends[0].body.image, sends[1].body.image, 'one picture serves every group');
    assert.match(sends[0].body.image, /^\/9j\//, 'JPEG in base64 without a data-URL prefix');
    assert.equal(await app.exec('return lineCredits;'), 8);
  });

  it('an unreachable service is logged per group as "ติดต่อเซิร์ฟเวอร์ไม่ได้"', async () => {
    cloud.answer('/line/send', '<html>502</html>');
    await jobDueNow(app, ['G1'], 'central');
    await app.evalPromise('autoTick()');
    assert.deepEqual((await logEntries(app))[0], [false, 'กลุ่ม "ลูกค้า <i>1</i>": ติดต่อเซิร์ฟเวอร์ไม่ได้']);
  });
});
