// Actions on one job card: the on/off switch, the inline time, delete and the test send.
import { uiConfirm } from '../shell/modal';
import { toast } from '../shell/toast';
import { autoJobs, updateJob } from './autoStore';
import { q } from './view/dom';
import { jobGroups, rearmed } from './schedule/jobs';
import { lineMode } from './lineMode';
import { displayName } from './outside';
import { redrawAuto } from './redraw';
import { autoSendJob } from './sending';

export function toggleAutoJob(id: number): void {
  updateJob(id, (j) => ({ ...j, enabled: !j.enabled }));
  redrawAuto();
}

export function setJobTime(id: number, time: string): void {
  if (!time) return;
  let name = '';
  let found = false;
  updateJob(id, (j) => {
    found = true;
    name = displayName(j.lotto);
    return rearmed({ ...j, time }, new Date());
  });
  redrawAuto();
  if (found) toast('ตั้งเวลา ' + name + ' เป็น ' + time);
}

export async function delAutoJob(id: number): Promise<void> {
  const job = autoJobs().find((j) => j.id === id);
  if (!job) return;
  const yes = await uiConfirm({ msg: 'ลบรายการส่ง ' + displayName(job.lotto) + ' เวลา ' + job.time + ' ?', okText: 'ลบ', danger: true });
  if (!yes) return;
  updateJob(id, () => null);
  redrawAuto();
}

/** The question before a test send of a job, by mode and destinations. */
export function testQuestion(name: string, groups: number, mode: ReturnType<typeof lineMode>): string {
  if (mode === 'local') {
    return groups
      ? 'ส่งทดสอบ ' + q(name) + ' เข้า ' + groups + ' กลุ่ม (ค้นหาชื่อใน LINE) ตอนนี้เลย?\n(อย่าขยับเมาส์ระหว่างส่ง)'
      : 'ส่งทดสอบ ' + q(name) + ' เข้าแชท LINE PC ที่เปิดอยู่ตอนนี้เลย?\n(เปิดกลุ่มปลายทางค้างไว้ก่อน)';
  }
  const base = 'ส่งทดสอบ ' + q(name) + ' เข้า ' + groups + ' กลุ่มตอนนี้เลย?';
  return mode === 'central' ? base + '\n(ใช้เครดิตจริง ' + groups + ' เครดิต)' : base;
}

/** Asks, then runs the job now; its marks are neither read nor changed. */
export async function testAutoJob(id: number): Promise<void> {
  const job = autoJobs().find((j) => j.id === id);
  if (!job) return;
  const question = testQuestion(displayName(job.lotto), jobGroups(job).length, lineMode());
  if (!(await uiConfirm({ msg: question, okText: 'ส่งทดสอบ' }))) return;
  toast('กำลังสร้างและส่ง...');
  await autoSendJob(job);
  redrawAuto();
}
