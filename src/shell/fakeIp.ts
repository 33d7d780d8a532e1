// The IP chip of the chat view: a display of a random address and country with a
// countdown. It changes nothing in any network setting.
import { pad2 } from './format';

export const IP_COUNTRIES = [
  'ไทย', 'ญี่ปุ่น', 'สิงคโปร์', 'ฮ่องกง', 'เกาหลีใต้', 'ไต้หวัน',
  'มาเลเซีย', 'เวียดนาม', 'อินโดนีเซีย', 'ฟิลิปปินส์', 'อินเดีย', 'จีน',
] as const;
export const IP_ROTATE_SECONDS = 300;

type Random = () => number;

export function randomAddress(random: Random = Math.random): string {
  return Array.from({ length: 4 }, () => 1 + Math.floor(random() * 253)).join('.');
}

export function randomCountry(random: Random = Math.random): string {
  return IP_COUNTRIES[Math.floor(random() * IP_COUNTRIES.length)];
}

/** 299 → "4:59", 7 → "0:07". */
export function formatCountdown(seconds: number): string {
  const s = Math.max(0, Math.floor(seconds));
  return `${Math.floor(s / 60)}:${pad2(s % 60)}`;
}

let remaining = IP_ROTATE_SECONDS;
let ticker: ReturnType<typeof setInterval> | undefined;

function setText(id: string, text: string): void {
  const el = document.getElementById(id);
  if (el) el.textContent = text;
}

function rotate(): void {
  setText('ipAddr', randomAddress());
  setText('ipCountry', randomCountry());
  remaining = IP_ROTATE_SECONDS;
  const chip = document.getElementById('ipChip');
  if (chip) {
    chip.classList.add('rotated');
    setTimeout(() => chip.classList.remove('rotated'), 1200);
  }
}

function tick(): void {
  remaining -= 1;
  if (remaining <= 0) rotate();
  setText('ipCountdown', formatCountdown(remaining));
}

export function startFakeIP(): void {
  rotate();
  if (ticker !== undefined) clearInterval(ticker);
  ticker = setInterval(tick, 1000);
}
