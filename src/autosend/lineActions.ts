// Local mode's actions and the mode switch: local groups, opening LINE PC, and the
// test sends into LINE PC (which do not write the send log).
import { errorText, invoke } from '../shell/host';
import { uiConfirm, uiPrompt } from '../shell/modal';
import { toast } from '../shell/toast';
import { applySmartRandom, asSheetDoc, blobToBase64, deepCopy, encodeCanvasJpeg, renderCanvas, SEND_JPEG_QUALITY } from '../sheet';
import { localGroups, saveLocalGroups, storeLineMode, type LineMode } from './autoStore';
import { q } from './view/dom';
import { lineMode } from './lineMode';
import { firstTemplateDoc } from './outside';
import { redrawAuto } from './redraw';
import { lineCall } from './relay/relayState';
import { refreshLineGroups } from './relay/relayActions';

export async function setLineMode(mode: LineMode): Promise<void> {
  if (mode === lineMode()) return;
  storeLineMode(mode);
  redrawAuto();
  if (mode === 'local') return;
  await lineCall('/line/setmode', { mode });
  await refreshLineGroups(true);
}

export async function addLocalGroup(): Promise<void> {
  const typed = await uiPrompt({
    title: 'เพิ่มกลุ่มปลายทาง',
    label: 'พิมพ์ชื่อกลุ่มให้ตรงกับใน LINE (โปรแกรมจะค้นหาชื่อนี้แล้วส่งเข้ากลุ่ม)',
    okText: 'เพิ่ม',
  });
  const name = (typed ?? '').trim();
  if (!name) return;
  const groups = localGroups();
  if (groups.includes(name)) {
    toast('มีกลุ่มนี้แล้ว');
    return;
  }
  saveLocalGroups([...groups, name]);
  redrawAuto();
  toast('เพิ่มกลุ่ม ' + q(name) + ' แล้ว');
}

export async function removeLocalGroup(name: string): Promise<void> {
  if (!(await uiConfirm({ msg: 'ลบกลุ่ม ' + q(name) + ' ออกจากรายการ?', okText: 'ลบ', danger: true }))) return;
  saveLocalGroups(localGroups().filter((g) => g !== name));
  redrawAuto();
}

/** A copy of the template with fresh numbers and its own title, as local tests send it. */
async function testPicture(templateDoc: unknown): Promise<string> {
  const doc = asSheetDoc(deepCopy(templateDoc));
  if (!doc) throw new Error('template has no document');
  applySmartRandom(doc.elements);
  return blobToBase64(await encodeCanvasJpeg(await renderCanvas(doc), SEND_JPEG_QUALITY));
}

export async function testLocalGroup(name: string): Promise<void> {
  const doc = await firstTemplateDoc();
  if (doc === null) {
    toast('ยังไม่มีเท็มเพลต');
    return;
  }
  toast('กำลังค้นหา ' + q(name) + ' + ส่ง... อย่าขยับเมาส์');
  try {
    await invoke('line_pc_send_group', { image: await testPicture(doc), group: name });
    toast('ส่งแล้ว — เช็คกลุ่ม ' + q(name));
  } catch (e) {
    toast('ไม่สำเร็จ: ' + errorText(e));
  }
}

export async function launchLinePC(): Promise<void> {
  try {
    await invoke('line_launch');
    toast('เรียก LINE PC แล้ว — เปิดกลุ่มปลายทางค้างไว้');
  } catch {
    toast('เปิด LINE PC ไม่สำเร็จ');
  }
}

export async function localTestSend(): Promise<void> {
  const doc = await firstTemplateDoc();
  if (doc === null) {
    toast('ยังไม่มีเท็มเพลต — ไป "สร้างภาพ" แล้วบันทึกเป็นเท็มเพลตก่อน');
    return;
  }
  const msg = 'ทดสอบส่ง: โปรแกรมจะสร้างรูปจากเท็มเพลตแรก แล้ววางลง "แชท LINE PC ที่เปิดอยู่ตอนนี้" + กดส่ง\n\nเปิดกลุ่มปลายทางค้างไว้ใน LINE PC ก่อนกดตกลง';
  if (!(await uiConfirm({ msg, okText: 'ตกลง' }))) return;
  toast('กำลังสร้างรูป + ส่งเข้า LINE PC...');
  try {
    await invoke('line_pc_send', { image: await testPicture(doc) });
    toast('ส่งเข้าแชท LINE PC แล้ว — เช็คในไลน์ว่ารูปเข้าถูกกลุ่มไหม');
  } catch (e) {
    const err = errorText(e);
    toast(err.includes('line_not_open') ? 'ยังไม่ได้เปิด LINE PC — กด "เปิด LINE PC" ก่อน' : 'ส่งไม่สำเร็จ: ' + err);
  }
}
