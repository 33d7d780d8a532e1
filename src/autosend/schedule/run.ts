// One run of a job: make the picture once, then send it to every destination of
// the mode in force, writing one log entry per outcome. Everything the run needs
// from outside comes in through `RunDeps`, so tests can drive it with fakes.
import type { CloudAnswer } from '../../shell/cloud';
import { fillCaption, jobGroups, type AutoJob } from './jobs';
import type { LineMode } from '../autoStore';
import { errCode, lineErrMsg, lineGroupName } from '../relay/relayState';
import { RUN_MSG } from './texts';

/** Pause after each local group, so that LINE PC settles before the next search. */
export const LOCAL_GROUP_PAUSE_MS = 1200;

export interface RunDeps {
  now(): Date;
  mode(): LineMode;
  displayName(lotto: string): string;
  /** the template's document, or null when the user has no template of that id */
  templateDoc(id: number): Promise<unknown | null>;
  /** the generated sheet as JPEG base64 without prefix */
  picture(templateDoc: unknown, title: string, now: Date): Promise<string>;
  invoke(command: string, args: Record<string, unknown>): Promise<unknown>;
  lineCall(path: string, fields: Record<string, unknown>): Promise<CloudAnswer>;
  sleep(ms: number): Promise<void>;
  log(lotto: string, ok: boolean, msg: string): void;
  setCredits(credits: number): void;
}

const errorText = (e: unknown): string => (typeof e === 'string' ? e : e instanceof Error ? e.message : String(e));
const lineNotOpen = (e: string): boolean => e.includes('line_not_open');

/** Runs a job now; true when every destination received the picture. */
export async function runJob(job: AutoJob, deps: RunDeps): Promise<boolean> {
  const now = deps.now();
  const name = deps.displayName(job.lotto);
  const fail = (msg: string): false => {
    deps.log(name, false, msg);
    return false;
  };
  const doc = await deps.templateDoc(job.tpl);
  if (doc === null) return fail(RUN_MSG.noTemplate);
  let image: string;
  try {
    image = await deps.picture(doc, name, now);
  } catch (e) {
    return fail(RUN_MSG.pictureFailed + errorText(e));
  }
  const groups = jobGroups(job);
  const mode = deps.mode();
  if (mode === 'local') return sendLocal(image, groups, name, deps);
  return sendRelay(image, groups, fillCaption(job.caption, name, now), name, deps);
}

async function sendLocal(image: string, groups: string[], name: string, deps: RunDeps): Promise<boolean> {
  if (!groups.length) {
    try {
      await deps.invoke('line_pc_send', { image });
      deps.log(name, true, RUN_MSG.openChatSent);
      return true;
    } catch (e) {
      const err = errorText(e);
      deps.log(name, false, lineNotOpen(err) ? RUN_MSG.lineNotOpen : RUN_MSG.linePcFailed + err);
      return false;
    }
  }
  let allOk = true;
  for (const group of groups) {
    try {
      await deps.invoke('line_pc_send_group', { image, group });
      deps.log(name, true, `ส่งเข้ากลุ่ม "${group}" (LINE PC ฟรี)`);
    } catch (e) {
      const err = errorText(e);
      allOk = false;
      deps.log(name, false, `กลุ่ม "${group}": ` + (lineNotOpen(err) ? RUN_MSG.lineNotOpen : err));
    }
    await deps.sleep(LOCAL_GROUP_PAUSE_MS);
  }
  return allOk;
}

async function sendRelay(image: string, groups: string[], caption: string, name: string, deps: RunDeps): Promise<boolean> {
  // A job made in local mode may have no linked group: nothing is sent, and the log says why.
  if (!groups.length) {
    deps.log(name, false, RUN_MSG.noRelayGroup);
    return false;
  }
  let allOk = true;
  for (const groupId of groups) {
    const answer = await deps.lineCall('/line/send', { group_id: groupId, image, caption });
    const groupName = lineGroupName(groupId);
    if (answer.ok) {
      if (typeof answer.credits === 'number' && Number.isFinite(answer.credits)) deps.setCredits(answer.credits);
      deps.log(name, true, `ส่งเข้ากลุ่ม "${groupName}" สำเร็จ`);
    } else {
      allOk = false;
      deps.log(name, false, `กลุ่ม "${groupName}": ` + lineErrMsg(errCode(answer)));
    }
  }
  return allOk;
}
