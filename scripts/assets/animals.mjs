// Builds animals.js: the animal number table and one 300 × 300 WebP picture with
// transparency per animal, drawn from Twemoji's animal emoji (CC-BY 4.0). Animals
// that have no emoji of their own use the closest drawing, some recoloured or
// mirrored so that two animals never share a picture (listed in THIRD_PARTY.md).
import { join } from 'node:path';
import { globalsScript, dataUrl, svgToPng, pngToWebp, mapLimit, readText } from './util.mjs';

const SIZE = 300;
const MARGIN = 12;

// Colour matrices (feColorMatrix, rows R G B A) for the recoloured stand-ins.
const TAN = '0.85 0 0 0 0  0 0.62 0 0 0  0 0 0.42 0 0  0 0 0 1 0';
const OLIVE = '0.45 0.3 0 0 0.05  0.35 0.35 0 0 0.05  0.2 0.15 0.1 0 0  0 0 0 1 0';
const BROWN = '0.2 0.5 0.2 0 0.12  0.15 0.35 0.15 0 0.05  0.05 0.2 0.05 0 0  0 0 0 1 0';

/** Thai name → Twemoji file (code points) and an optional change to the drawing. */
export const ANIMAL_SOURCES = {
  'ตะขาบ': { emoji: '1f41b', hue: 105, note: 'no centipede emoji: the bug (caterpillar), recoloured red-brown' },
  'ปลาเล็ก': { emoji: '1f41f' },
  'หอย': { emoji: '1f41a' },
  'ห่าน': { emoji: '1fabf' },
  'นกยูง': { emoji: '1f99a' },
  'สิงโต': { emoji: '1f981' },
  'เสือ': { emoji: '1f405' },
  'หมู': { emoji: '1f416' },
  'กระต่าย': { emoji: '1f407' },
  'ควาย': { emoji: '1f403' },
  'นากน้ำ': { emoji: '1f9a6' },
  'หมา': { emoji: '1f415' },
  'ม้า': { emoji: '1f40e' },
  'ช้าง': { emoji: '1f418' },
  'แมวบ้าน': { emoji: '1f408' },
  'หนู': { emoji: '1f400' },
  'ผึ้ง': { emoji: '1f41d' },
  'นกกระยาง': { emoji: '1f9a2', note: 'no egret emoji: the swan' },
  'แมวป่า': { emoji: '1f406', note: 'the leopard' },
  'ผีเสื้อ': { emoji: '1f98b' },
  'นกนางแอ่น': { emoji: '1f426-200d-2b1b', note: 'no swallow emoji: the black bird' },
  'พิราบ': { emoji: '1f54a', note: 'the dove' },
  'ลิง': { emoji: '1f412' },
  'กบ': { emoji: '1f438' },
  'เหยี่ยว': { emoji: '1f985', flip: true, matrix: TAN, note: 'no hawk emoji: the eagle, mirrored and toned brown' },
  'มังกร': { emoji: '1f409' },
  'เต่า': { emoji: '1f422' },
  'ไก่': { emoji: '1f413', note: 'the rooster' },
  'ปลาไหล': { emoji: '1f40d', flip: true, matrix: OLIVE, note: 'no eel emoji: the snake, mirrored and toned olive' },
  'ปลาใหญ่': { emoji: '1f988', note: 'the shark' },
  'กุ้ง': { emoji: '1f990' },
  'งู': { emoji: '1f40d' },
  'แมงมุม': { emoji: '1f577' },
  'กวาง': { emoji: '1f98c' },
  'แพะ': { emoji: '1f410' },
  'อีเห็น': { emoji: '1f9a1', note: 'no civet emoji: the badger' },
  'ตัวนิ่ม': { emoji: '1f98e', matrix: BROWN, note: 'no pangolin emoji: the lizard, toned brown' },
  'เม่น': { emoji: '1f994', note: 'the hedgehog' },
  'ปู': { emoji: '1f980' },
  'อินทรี': { emoji: '1f985' },
};

// A white sticker outline, so that dark animals (buffalo, spider) stay readable
// on the dark backgrounds sheets usually have.
const STICKER_FILTER =
  '<defs><filter id="sticker" x="-5%" y="-5%" width="110%" height="110%">' +
  '<feMorphology in="SourceAlpha" operator="dilate" radius="5" result="grown"/>' +
  '<feFlood flood-color="#FFFFFF"/><feComposite in2="grown" operator="in" result="outline"/>' +
  '<feMerge><feMergeNode in="outline"/><feMergeNode in="SourceGraphic"/></feMerge></filter></defs>';

export const TWEMOJI_DIR = 'node_modules/@twemoji/svg';

/** Places an emoji drawing (36 × 36 view box) in a 300 × 300 picture with a margin. */
export function animalSvg(emojiSvg, source) {
  const inner = emojiSvg.replace(/^[\s\S]*?<svg[^>]*>/, '').replace(/<\/svg>\s*$/, '');
  const filters = [];
  if (source.hue) filters.push(`<feColorMatrix type="hueRotate" values="${source.hue}"/>`);
  if (source.matrix) filters.push(`<feColorMatrix type="matrix" values="${source.matrix}"/>`);
  const defs = filters.length
    ? `<defs><filter id="tone" color-interpolation-filters="sRGB">${filters.join('')}</filter></defs>`
    : '';
  const attrs = [];
  if (source.flip) attrs.push('transform="translate(36 0) scale(-1 1)"');
  if (filters.length) attrs.push('filter="url(#tone)"');
  const side = SIZE - 2 * MARGIN;
  return (
    `<svg xmlns="http://www.w3.org/2000/svg" width="${SIZE}" height="${SIZE}" viewBox="0 0 ${SIZE} ${SIZE}">` +
    STICKER_FILTER +
    `<g filter="url(#sticker)"><svg x="${MARGIN}" y="${MARGIN}" width="${side}" height="${side}" viewBox="0 0 36 36">` +
    `${defs}<g ${attrs.join(' ')}>${inner}</g></svg></g></svg>`
  );
}

export async function buildAnimals({ root, outFile, ANIMAL_KEYS, ANIMAL_NUMS }) {
  const missing = ANIMAL_KEYS.filter((k) => !ANIMAL_SOURCES[k]);
  if (missing.length) throw new Error(`no picture source for: ${missing.join(', ')}`);
  const pictures = await mapLimit(ANIMAL_KEYS, 2, async (name) => {
    const source = ANIMAL_SOURCES[name];
    const svg = animalSvg(readText(join(root, TWEMOJI_DIR, `${source.emoji}.svg`)), source);
    return dataUrl('image/webp', await pngToWebp(await svgToPng(svg, SIZE)));
  });
  const ANIMAL_IMG = Object.fromEntries(ANIMAL_KEYS.map((k, i) => [k, pictures[i]]));
  return globalsScript(
    { ANIMAL_KEYS, ANIMAL_NUMS, ANIMAL_IMG },
    'Animal number table and pictures (pictures from Twemoji, CC-BY 4.0).',
  );
}
