// The slip panel's markup: header, mode tabs, the main page, the settings page and the
// accounts page. Fixed texts only; everything from records and services is filled in
// as text by the views.
const LOGO =
  '<svg class="slip-logo" viewBox="0 0 24 24" aria-hidden="true"><path d="M6 2h12v20l-3-2-3 2-3-2-3 2z"/><path d="M9 7h6M9 11h6"/><path d="M9.5 15.5l1.8 1.8 3.5-3.6"/></svg>';

export const SLIP_PANEL_HTML = `
<div class="slip-head">
  ${LOGO}<span class="slip-head-title">ตรวจสลิป</span>
  <button type="button" class="slip-icon-btn" id="slipGear" title="ตั้งค่า" aria-label="ตั้งค่า">⚙</button>
  <button type="button" class="slip-icon-btn" id="slipClose" title="ปิด" aria-label="ปิด">✕</button>
</div>
<div class="slip-tabs" id="slipTabs">
  <button type="button" class="slip-tab" id="slipTabApi" data-mode="api">API Verify</button>
  <button type="button" class="slip-tab active" id="slipTabOff" data-mode="off">OCR Verify</button>
</div>
<div class="slip-page" id="slipMain" tabindex="0">
  <div class="slip-mode" id="slipModeOff">OCR ออฟไลน์ (ฟรี) · ดึงข้อมูลจากสลิปอัตโนมัติ</div>
  <div class="slip-mode" id="slipModeApi" hidden><span class="slip-credit-text">ระบบออโต้ — ยืนยันกับธนาคารจริง กันปลอม 100%</span><div id="slipCredits"></div></div>
  <button type="button" class="slip-btn primary" id="slipPasteBtn">📋 วางรูปสลิปที่คัดลอก</button>
  <button type="button" class="slip-btn" id="slipCaptureBtn">🧾 เช็กจากภาพหน้าจอ</button>
  <button type="button" class="slip-btn" id="slipFileBtn">🖼️ เลือกรูปสลิปจากเครื่อง</button>
  <input type="file" id="slipFile" accept="image/*" hidden>
  <div class="slip-status" id="slipStatus"></div>
  <div class="slip-result" id="slipResult"></div>
  <div class="slip-preview" id="slipPreview"></div>
</div>
<div class="slip-page" id="slipCfg" hidden>
  <button type="button" class="slip-link" id="slipCfgBack">← กลับไปเช็กสลิป</button>
  <div class="slip-section">
    <div class="slip-section-title">ระบบออโต้ (ตรวจสลิปกับธนาคาร)</div>
    <label class="slip-label" for="slipKeyField">API Key ระบบออโต้</label>
    <input type="password" class="slip-input" id="slipKeyField" autocomplete="off" spellcheck="false" placeholder="วาง API Key ระบบออโต้ ที่นี่">
    <button type="button" class="slip-btn primary" id="slipKeySave">SAVE APIKEY</button>
    <div class="slip-quota-box" id="slipCfgQuota" hidden></div>
  </div>
  <button type="button" class="slip-entry" id="slipAcctEntry"><span>บัญชีของร้าน</span><span id="slipAcctCount"></span><span class="slip-entry-arrow">›</span></button>
</div>
<div class="slip-page" id="slipAcct" hidden>
  <button type="button" class="slip-link" id="slipAcctBack">← กลับ</button>
  <div class="slip-section-title">บัญชีของร้าน</div>
  <div class="slip-note">ระบบใช้เทียบว่าเงินเข้าบัญชีเราจริง (ผู้รับในสลิป)</div>
  <div class="slip-acct-list" id="slipAcctList"></div>
  <div class="slip-section slip-acct-form">
    <div class="slip-section-title" id="slipFormTitle">เพิ่มบัญชี</div>
    <div class="slip-types" id="slipTypes"></div>
    <div class="slip-row" id="slipBankRow">
      <label class="slip-label" for="slipBankSel">ธนาคาร</label>
      <div class="slip-bank-pick"><img class="slip-round" id="slipBankPrev" alt=""><select class="slip-input" id="slipBankSel"></select></div>
    </div>
    <label class="slip-label" for="slipAccNum" id="slipAccNumLabel">หมายเลขบัญชี</label>
    <input class="slip-input" id="slipAccNum" autocomplete="off">
    <div class="slip-row" id="slipQrRow" hidden>
      <button type="button" class="slip-btn" id="slipQrBtn">อัปโหลด QR รับเงิน (เติมเลขอัตโนมัติ)</button>
      <input type="file" id="slipQrFile" accept="image/*" hidden>
    </div>
    <label class="slip-label" for="slipAccName">ชื่อบัญชี (ตามที่โชว์ในสลิป)</label>
    <input class="slip-input" id="slipAccName" placeholder="เช่น สมชาย ใจดี" autocomplete="off">
    <label class="slip-label" for="slipAccNameEn">ชื่อบัญชีภาษาอังกฤษ (ไม่บังคับ)</label>
    <input class="slip-input" id="slipAccNameEn" placeholder="เช่น Somchai Jaidee" autocomplete="off">
    <button type="button" class="slip-btn primary" id="slipBankSave">เพิ่มบัญชี</button>
    <button type="button" class="slip-btn" id="slipBankCancel" hidden>ยกเลิก</button>
  </div>
</div>
<div class="slip-menu" id="slipMenu" hidden role="menu">
  <button type="button" role="menuitem" data-act="paste">📋 วางรูปสลิปที่คัดลอก</button>
  <button type="button" role="menuitem" data-act="capture">🧾 เช็กจากภาพหน้าจอ</button>
  <button type="button" role="menuitem" data-act="file">🖼️ เลือกรูปสลิปจากเครื่อง</button>
  <button type="button" role="menuitem" data-act="settings">⚙ ตั้งค่า / บัญชีของร้าน</button>
</div>
`;
