// The two built-in templates, our own sample designs, written as template files
// (defaults.js → window.DEFAULT_TEMPLATE, defaults2.js → window.DEFAULT_TEMPLATE2).
import { backgroundSvg } from './background.mjs';
import { dataUrl, globalsScript, run, svgToPng } from './util.mjs';

const STYLE = {
  locked: false,
  color: '#FFD700',
  align: 'center',
  strokeOn: true,
  strokeColor: '#000000',
  strokeWidth: 6,
  shadowOn: true,
  shadowColor: '#000000',
  shadowBlur: 8,
};

const text = (id, over) => ({ id, type: 'text', ...STYLE, fontFamily: 'Kanit', weight: '700', fontSize: 60, ...over });

const animal = (id, name, x, y) => ({
  id, type: 'animal', ...STYLE, animal: name, pattern: 'bottom', x, y, w: 240, h: 210 + 12 + 1.12 * 60,
  imgSize: 210, gap: 12, fontFamily: 'Kanit', weight: '800', fontSize: 60, strokeWidth: 5,
});

/** The first built-in: a government-lottery sheet with four featured digits. */
export function firstTemplateDoc(bg) {
  return {
    ratio: '1:1',
    bg,
    bgColor: '#222b45',
    elements: [
      text(1, { text: 'แนวทางรัฐบาล', role: 'title', x: 240, y: 110, w: 600, fontSize: 80, weight: '800' }),
      text(2, { text: '1 กรกฎาคม 2569', role: 'date', autoDate: true, dateFmt: 'full_be', x: 290, y: 215, w: 500, fontSize: 44, color: '#FFFFFF' }),
      text(3, { text: 'เด่น', x: 440, y: 330, w: 200, fontSize: 50, color: '#FFFFFF' }),
      ...[['4', 4], ['7', 12], ['1', 13], ['9', 14]].map(([digit, id], i) =>
        text(id, { text: digit, role: 'bold', numType: 'bold', x: 195 + i * 180, y: 410, w: 150, fontSize: 150, fontFamily: 'Prompt', weight: '600' }),
      ),
      text(15, { text: '47', numType: '2d', x: 390, y: 700, w: 300, fontSize: 130, weight: '800', color: '#FFFFFF' }),
    ],
  };
}

/** The second built-in: a Lao-lottery portrait sheet with five animal sets. */
export function secondTemplateDoc(bg) {
  return {
    ratio: '4:5',
    bg,
    bgColor: '#222b45',
    bgChoice: true,
    dateLang: 'la',
    elements: [
      text(1, { text: '2 ກໍລະກົດ 2569', role: 'date', autoDate: true, dateFmt: 'full_be', x: 190, y: 80, w: 700, fontSize: 56, fontFamily: 'Noto Sans Lao', color: '#FFFFFF' }),
      ...[['3', 2], ['6', 3], ['8', 4]].map(([digit, id], i) =>
        text(id, { text: digit, role: 'bold', numType: 'bold', x: 190 + i * 250, y: 200, w: 200, fontSize: 170, weight: '800' }),
      ),
      animal(5, 'ห่าน', 60, 520),
      animal(6, 'เสือ', 420, 520),
      animal(7, 'กระต่าย', 780, 520),
      animal(8, 'ช้าง', 240, 900),
      animal(9, 'ม้า', 600, 900),
    ],
  };
}

function templateFile(id, name, title, doc) {
  // Key order of a template file, with the built-ins' own `id` after `doc`.
  return { _type: 'kirrowa-template', v: 1, name, title, thumb: '', doc, id };
}

async function jpeg(svg, w, h, cropW, cropH) {
  const png = await svgToPng(svg, w, h);
  const args = ['png:-'];
  if (cropW) args.push('-gravity', 'center', '-crop', `${cropW}x${cropH}+0+0`, '+repage');
  args.push('-strip', '-quality', '85', '-interlace', 'JPEG', 'jpg:-');
  return run('convert', args, png);
}

export async function buildTemplates() {
  const square = dataUrl('image/jpeg', await jpeg(backgroundSvg(), 1000, 1000));
  // The portrait background is the same drawing, covering 1080 x 1350.
  const portrait = dataUrl('image/jpeg', await jpeg(backgroundSvg(), 1350, 1350, 1080, 1350));
  return {
    'defaults.js': globalsScript(
      { DEFAULT_TEMPLATE: templateFile(990001, 'ตัวอย่าง', 'แนวทางวันที่ 1 กรกฎาคม 2569', firstTemplateDoc(square)) },
      'First built-in template (our own sample design).',
    ),
    'defaults2.js': globalsScript(
      { DEFAULT_TEMPLATE2: templateFile(990002, 'ตัวอย่างหวยลาว', 'แนวทางวันที่ 2 กรกฎาคม 2569', secondTemplateDoc(portrait)) },
      'Second built-in template (our own sample design).',
    ),
  };
}
