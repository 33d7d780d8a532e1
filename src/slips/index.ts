// The offline slip reader and its text recognition, offered to the slip panel and the
// page's console under their own names.
import { expose } from '../shell/globals';
import { checkDuplicate, saveSlip } from './slipDb';
import { parseSlip, withSlipQr } from './slipEngine';
import { cleanName, detectBank, extractFields, normRef, thaiDateToISO, validate, type SlipResult } from './slipReader';
import { slipClipboardImage, slipReadImage, slipReadOCR, type SlipOcrProgress } from './slipOcr';
import { SLIP_TEMPLATES } from './templates';
import './panel/panel.css';
import * as accounts from './accounts/accountsModel';
import * as accountsView from './accounts/accountsView';
import { slipQrNumber } from './accounts/qrNumber';
import { slipMapEasyData, slipThaiDateToISO } from './api/easyslip';
import { slipQuotaBar } from './api/quota';
import { slipSvcGet } from './api/slipService';
import { slipCfgQuota, slipProcessApi, slipRefreshCredits, slipSvcSave } from './api/apiView';
import * as panel from './panel/panel';
import { slipOCRRecord, slipShowErrorCard, slipShowOCR } from './panel/resultView';
import { slipSetLoading, slipSetProgress } from './panel/status';

export const SlipEngine = Object.freeze({
  parseSlip: (text: string) => parseSlip(text),
  detectBank,
  extractFields,
  validate,
  thaiDateToISO,
  cleanName,
  normRef,
  checkDuplicate: (reference: string) => checkDuplicate(reference),
  saveSlip,
  SLIP_TEMPLATES,
});

/** A slip picture read whole: recognised, parsed, its QR reference applied. */
export async function slipReadAndParse(
  image: string,
  onProgress?: SlipOcrProgress,
): Promise<{ result: SlipResult; rawText: string }> {
  const reading = await slipReadImage(image, onProgress);
  const result = await withSlipQr(await parseSlip(reading.text), reading.qr);
  return { result, rawText: reading.rawText };
}

export function initSlips(): void {
  panel.mountSlipPanel();
  expose({
    SlipEngine, slipReadOCR, slipReadAndParse, slipClipboardImage,
    // the panel; the chat view's slip tab calls slipPanelToggle
    slipToggle: () => panel.slipToggle(),
    slipPanelToggle: () => panel.slipToggle(),
    slipTab: panel.slipTab,
    slipPaste: panel.slipPaste,
    slipCapture: panel.slipCapture,
    slipGuard: panel.slipGuard,
    slipDispatch: panel.slipDispatch,
    slipProcessImage: panel.slipProcessImage,
    slipCheckImage: panel.slipCheckImage,
    slipSetProgress, slipSetLoading, slipShowOCR, slipShowErrorCard, slipOCRRecord,
    // the shop's accounts and the settings pages
    slipBanksGet: accounts.slipBanksGet,
    slipBanksPut: accounts.slipBanksPut,
    bankLogo: accounts.bankLogo,
    acctTypeMeta: accounts.acctTypeMeta,
    acctIcon: accounts.acctIcon,
    slipMatchBank: (name: string, acc: string) => accounts.slipMatchBank(name, acc),
    slipNrm: accounts.slipNrm,
    SLIP_ACCT_TYPES: accounts.SLIP_ACCT_TYPES,
    SLIP_BANKS: accounts.SLIP_BANKS,
    BANK_SLUG: accounts.BANK_SLUG,
    slipQrNumber,
    slipCfgOpen: accountsView.slipCfgOpen,
    slipCfgClose: accountsView.slipCfgClose,
    slipAcctOpen: accountsView.slipAcctOpen,
    slipAcctClose: accountsView.slipAcctClose,
    renderAcctTypes: accountsView.renderAcctTypes,
    slipAcctType: accountsView.slipAcctType,
    slipBankPrev: accountsView.slipBankPrev,
    slipQrUpload: accountsView.slipQrUpload,
    slipDecodeQR: accountsView.slipDecodeQR,
    renderSlipBanks: accountsView.renderSlipBanks,
    slipBankSave: accountsView.slipBankSave,
    slipBankEdit: accountsView.slipBankEdit,
    slipBankCancel: accountsView.slipBankCancel,
    slipBankDel: accountsView.slipBankDel,
    // bank verification
    slipProcessApi, slipMapEasyData, slipRefreshCredits, slipCfgQuota, slipQuotaBar, slipSvcGet, slipSvcSave,
    slipThaiDateToISO,
  });
}
