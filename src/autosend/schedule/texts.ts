// Fixed texts of auto-send that are used in more than one place.
export const RUN_MSG = {
  noTemplate: 'ไม่พบเท็มเพลตที่ตั้งไว้ (อาจถูกลบ)',
  pictureFailed: 'สร้างรูปไม่สำเร็จ: ',
  openChatSent: 'ส่งเข้าแชท LINE PC ที่เปิดอยู่แล้ว (ฟรี)',
  lineNotOpen: 'LINE PC ไม่ได้เปิดอยู่',
  linePcFailed: 'ส่ง LINE PC ไม่สำเร็จ: ',
  noRelayGroup: 'ยังไม่ได้เลือกกลุ่มปลายทาง — กด "แก้ไข" แล้วเลือกกลุ่มที่ผูกไว้',
  crashed: 'ผิดพลาด: ',
} as const;

export const missedMsg = (time: string): string => 'พลาดรอบ ' + time + ' (โปรแกรมไม่ได้เปิดตอนถึงเวลา)';
export const sentNotice = (name: string): string => 'ส่งใบแนวทาง ' + name + ' เข้ากลุ่มแล้ว';
export const failedNotice = (name: string): string => 'ส่ง ' + name + ' ไม่สำเร็จ — ดูประวัติในหน้าส่งออโต้';

export const NO_TEMPLATES = 'ยังไม่มีเท็มเพลต — ไปที่ "สร้างภาพ" แล้วกด "บันทึกเป็นเท็มเพลต" ก่อน';
export const NO_LINKED = 'ยังไม่มีกลุ่มที่ผูกไว้ — กด "เพิ่มกลุ่มไลน์" ก่อน';
export const PICK_GROUP = 'เลือกอย่างน้อย 1 กลุ่ม';
