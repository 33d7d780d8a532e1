// Draws the result card and the error card of the slip panel from a slip result.
import { pad2 } from '../../shell/format';
import { acctIcon, bankLogo, type SlipAccount } from '../accounts/accountsModel';
import { SLIP_CARD_COLOURS, SLIP_QR_NOTE, type SlipCardState, type SlipVerdict } from '../slipCard';
import type { SlipResult } from '../slipReader';
import { $, el, globalFn } from './el';

const ICONS: Record<SlipCardState, string> = { green: '✓', orange: '✓', red: '✕', yellow: '!', blue: '!' };

/** Today as YYYY-MM-DD, from the books when they are there. */
export function slipToday(): string {
  const books = globalFn<() => string>('todayISO');
  if (books) return books();
  const d = new Date();
  return `${d.getFullYear()}-${pad2(d.getMonth() + 1)}-${pad2(d.getDate())}`;
}

function beDateText(iso: string): string {
  const books = globalFn<(iso: string) => string>('beDate');
  if (books) return books(iso);
  const p = iso.split('-');
  return p.length === 3 ? `${p[2]}/${p[1]}/${Number(p[0]) + 543}` : iso;
}

function cardHead(v: SlipVerdict): HTMLElement {
  const [from, to] = SLIP_CARD_COLOURS[v.state].head;
  const head = el(
    'div',
    { class: 'slip-card-head' },
    el('span', { class: 'slip-card-icon' }, ICONS[v.state]),
    el('div', { class: 'slip-card-titles' }, el('div', { class: 'slip-card-title' }, v.title), el('div', { class: 'slip-card-sub' }, v.subtitle)),
  );
  head.style.background = `linear-gradient(90deg, ${from}, ${to})`;
  return head;
}

function partyRow(label: string, picture: string, name: string, account: string): HTMLElement {
  return el(
    'div',
    { class: 'slip-card-row' },
    el('span', { class: 'slip-card-label' }, label),
    el('img', { class: 'slip-round sm', src: picture, alt: '' }),
    el('div', { class: 'slip-card-party' }, el('div', { class: 'slip-card-name' }, name || '—'), account ? el('div', { class: 'slip-card-acc' }, account) : null),
  );
}

export function showPreview(image: string | null): void {
  const preview = $('slipPreview');
  if (!preview) return;
  preview.replaceChildren();
  if (image) preview.append(el('div', { class: 'slip-preview-title' }, 'รูปสลิป'), el('img', { src: image, alt: 'รูปสลิป' }));
}

export interface CardParts {
  result: SlipResult;
  verdict: SlipVerdict;
  match: SlipAccount | null;
  iso: string;
  image: string;
  raw: string;
  onBook: (amountField: HTMLInputElement, button: HTMLButtonElement) => void;
}

export function drawResultCard(p: CardParts): void {
  const box = $('slipResult');
  if (!box) return;
  const { result, verdict } = p;
  const amountField = el('input', { class: 'slip-amount-input', type: 'number', step: '0.01', min: '0', inputmode: 'decimal', id: 'slipAmount' });
  amountField.value = result.amount ? String(result.amount) : '';
  const amountColour = SLIP_CARD_COLOURS[verdict.state].amount;
  if (amountColour) amountField.style.color = amountColour;
  const receiverPic = p.match ? acctIcon(p.match) : bankLogo(result.bank ?? '');
  const footer = result.verified
    ? el('div', { class: 'slip-card-foot verified' }, el('span', { class: 'slip-check-circle' }, '✓'), 'Verified by Bank · Automatic Verification')
    : el('div', { class: 'slip-card-foot' }, 'อ่านออฟไลน์ · ยังไม่ยืนยันกับธนาคาร');
  const card = el(
    'div',
    { class: `slip-card s-${verdict.state}`, 'data-state': verdict.state },
    cardHead(verdict),
    el(
      'div',
      { class: 'slip-card-body' },
      el('div', { class: 'slip-card-amount' }, el('span', { class: 'slip-baht' }, '฿'), amountField),
      partyRow('จาก', bankLogo('อื่นๆ'), result.sender_name, result.sender_acc),
      partyRow('ไปยัง', receiverPic, result.receiver_name, result.receiver_acc),
      el('div', { class: 'slip-card-row' }, el('span', { class: 'slip-card-label' }, 'เมื่อ'), el('span', {}, result.datetime || beDateText(p.iso))),
      result.reference
        ? el(
            'div',
            { class: 'slip-card-row' },
            el('span', { class: 'slip-card-label' }, 'อ้างอิง'),
            el('div', {}, el('span', { class: 'slip-mono', id: 'slipRef' }, result.reference), result.qr_reference ? el('div', { class: 'slip-card-acc' }, SLIP_QR_NOTE) : null),
          )
        : null,
      footer,
    ),
  );
  const good = !!p.match && result.status !== 'duplicate_slip';
  const button = el('button', { type: 'button', class: 'slip-btn slip-book' + (good ? ' good' : ''), id: 'slipBookBtn' }, 'บันทึกยอดขาย (เข้ารายรับ)');
  button.addEventListener('click', () => p.onBook(amountField, button));
  const raw = el('details', { class: 'slip-raw' }, el('summary', {}, 'ดูข้อมูลดิบ'), el('pre', {}, p.raw));
  box.replaceChildren(card, button, raw);
  showPreview(p.image);
}

export function drawErrorCard(state: SlipCardState, title: string, subtitle: string, image: string | null): void {
  const box = $('slipResult');
  if (!box) return;
  box.replaceChildren(el('div', { class: `slip-card s-${state}`, 'data-state': state }, cardHead({ state, title, subtitle })));
  showPreview(image);
}

/** The note that replaces the booking button. */
export function replaceWithNote(button: HTMLElement, style: 'warn' | 'ok', text: string): void {
  button.replaceWith(el('div', { class: `slip-book-note ${style}`, id: 'slipBookNote' }, text));
}
