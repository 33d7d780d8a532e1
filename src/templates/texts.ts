// The templates view's own texts and messages.
export const TPL_TYPE = 'kirrowa-template';
export const TPL_VERSION = 1;
export const TPL_EXT = '.lottotpl';
export const TPL_ACCEPT = '.lottotpl,.json,application/json';

export const TPL_TEXT = {
  heading: 'เท็มเพลต',
  lead: 'เลือกเท็มเพลตสำเร็จรูป หรือเปิดเท็มเพลตที่คุณบันทึกไว้เพื่อแก้ไขต่อ',
  importBtn: '📥 นำเข้าเท็มเพลต',
  importHint: 'นำเข้าเท็มเพลตไฟล์ .lottotpl',
  presetsHeading: '⭐ เท็มเพลตสำเร็จรูป',
  mineHeading: '💾 เท็มเพลตของฉัน',
  presetsEmpty: 'ยังไม่มีเท็มเพลตสำเร็จรูป — บันทึกเท็มเพลตในหน้า "สร้างภาพ" แล้วกด ⭐ ที่การ์ดด้านล่างเพื่อทำเป็นสำเร็จรูป',
  mineEmpty: 'ยังไม่มีเท็มเพลต — ไปที่ "สร้างภาพ" แล้วกด "บันทึกเป็นเท็มเพลต"',
  use: 'ใช้เท็มเพลต',
  open: 'เปิด',
  exportTip: 'ส่งออกไฟล์',
  presetTip: 'ทำเป็นเท็มเพลตสำเร็จรูป',
  deleteTip: 'ลบ',
} as const;

export const TPL_MSG = {
  saveTitle: 'บันทึกเป็นเท็มเพลต',
  saveLabel: 'ตั้งชื่อเท็มเพลต',
  saveDefaultName: 'เท็มเพลตของฉัน',
  saveOk: 'บันทึก',
  saving: '💾 กำลังบันทึก...',
  saved: '💾 บันทึกเท็มเพลตแล้ว',
  saveFull: '⚠️ พื้นที่จัดเก็บเต็ม — ลองลบเท็มเพลตเก่าออกก่อน',
  thumbFailed: '⚠️ สร้างภาพตัวอย่างไม่สำเร็จ',
  confirmDelMine: 'ลบเท็มเพลตนี้?',
  confirmDelPreset: 'ลบเท็มเพลตสำเร็จรูปนี้?',
  deleteOk: 'ลบ',
  presetPrompt: 'ตั้งชื่อเท็มเพลตสำเร็จรูป:',
  presetDefaultName: 'ตัวอย่าง',
  presetAdded: (name: string) => '⭐ เพิ่ม "' + name + '" เป็นเท็มเพลตสำเร็จรูปแล้ว',
  exported: '📤 ส่งออกเท็มเพลตแล้ว',
  unreadable: '⚠️ ไฟล์ไม่ถูกต้อง (อ่านไม่ได้)',
  notTemplate: '⚠️ ไม่ใช่ไฟล์เท็มเพลตที่ถูกต้อง',
  importedName: 'เท็มเพลตนำเข้า',
  imported: (name: string) => '✅ นำเข้าเท็มเพลต "' + name + '" แล้ว',
  importFull: '⚠️ พื้นที่จัดเก็บเต็ม — ลบเท็มเพลตเก่าก่อน',
} as const;
