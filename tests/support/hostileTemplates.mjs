// A generator of damaged and hostile template files: markup and scripts in names
// and texts, remote addresses in pictures, wrong types everywhere, NaN and huge
// numbers, deep nesting, "__proto__" keys, and a 20 MB text. Every payload that
// could run reports itself by raising `window.__pwned` or by asking `base`.

function rng(seed) {
  let s = seed >>> 0 || 1;
  return () => ((s = (s * 1664525 + 1013904223) >>> 0) / 4294967296);
}

export function hostileFiles(base, count = 1000, seed = 7) {
  const rnd = rng(seed);
  const pick = (xs) => xs[Math.floor(rnd() * xs.length)];
  const remote = (what) => `${base}/${what}-${Math.floor(rnd() * 1e6)}`;

  const markup = () => pick([
    '<img src=x onerror="window.__pwned=(window.__pwned||0)+1">',
    '<script>window.__pwned=(window.__pwned||0)+1</script>',
    `"><svg onload="fetch('${remote('svg')}')">`,
    `<iframe src="${remote('frame')}"></iframe>`,
    `<a href="javascript:window.__pwned=1">x</a>`,
    `<style>@import url(${remote('css')});</style>`,
    `<img src="${remote('img')}">`,
    '{{constructor.constructor("window.__pwned=1")()}}',
    '\u202e\u0000\ud800 ชื่อ',
    'ร้าน "เฮง" & <b>ดี</b>',
  ]);
  const picture = () => pick([
    remote('bg.jpg'),
    `//${base.replace(/^https?:\/\//, '')}/p.png`,
    `url(${remote('u')})`,
    `x") ; background-image: url("${remote('css-break')}`,
    'javascript:window.__pwned=1',
    'data:text/html,<script>window.__pwned=1</script>',
    `data:image/svg+xml,<svg xmlns="http://www.w3.org/2000/svg" onload="window.__pwned=1"><image href="${remote('svg-href')}"/><script>window.__pwned=1</script></svg>`,
    'data:image/png;base64,not-really-a-png',
    'data:image/jpeg;base64,' + 'A'.repeat(5000 + Math.floor(rnd() * 5000)),
    '',
    null,
  ]);
  const wrong = () => pick([null, true, 0, -1, 1e308, -1e308, 'NaN', '1e999', [], {}, [1, [2, [3]]], { x: 1 }, '__proto__', markup(), 9007199254740993]);
  const element = () => {
    const t = pick(['text', 'image', 'animal', 'script', 7, null]);
    const el = { id: pick([1, 2, 'x', null, 1e300]), type: t, x: wrong(), y: wrong(), w: wrong(), h: wrong() };
    if (rnd() < 0.5) Object.assign(el, { text: pick([markup(), wrong()]), fontFamily: pick([`"; } body{background:url(${remote('font')})}`, 'Kanit', wrong()]) });
    if (rnd() < 0.5) Object.assign(el, { src: picture(), fontSize: wrong(), weight: wrong(), color: pick([`red;background:url(${remote('color')})`, wrong()]) });
    if (rnd() < 0.3) Object.assign(el, { animal: pick(['หนู', markup(), wrong()]), pattern: wrong(), imgSize: wrong(), gap: wrong() });
    if (rnd() < 0.3) Object.assign(el, { role: pick(['date', 'title', wrong()]), autoDate: wrong(), dateFmt: wrong(), strokeOn: wrong(), shadowBlur: wrong() });
    return pick([el, el, el, el, null, 'text', 5, [el]]);
  };
  const docOf = () => ({
    ratio: pick(['1:1', '4:5', '3:4', '4:3', wrong()]),
    bg: picture(),
    bgColor: pick(['#222b45', `red;background:url(${remote('bgcolor')})`, wrong()]),
    dateLang: pick(['th', 'la', wrong()]),
    elements: Array.from({ length: Math.floor(rnd() * 6) }, element),
  });
  const text = (o) => Buffer.from(JSON.stringify(o));

  const kinds = [
    // a template file with hostile names and texts
    () => text({ _type: 'kirrowa-template', v: 1, name: markup(), title: markup(), thumb: picture(), doc: docOf() }),
    // a bare record with an id and owner of someone else
    () => text({ id: wrong(), owner: markup(), name: wrong(), title: wrong(), thumb: wrong(), doc: docOf() }),
    // wrong types where the document should be
    () => text({ _type: pick(['kirrowa-template', 5, null]), name: markup(), doc: pick([wrong(), { elements: wrong() }, [docOf()]]) }),
    // not a JSON object
    () => text(pick([[docOf()], 'kirrowa-template', 42, null, true])),
    // NaN and huge numbers written as JSON cannot express them
    () => Buffer.from(`{"_type":"kirrowa-template","v":NaN,"name":"n","doc":{"elements":[]}}`),
    () => Buffer.from(`{"_type":"kirrowa-template","v":1e999,"name":"ใหญ่","doc":{"ratio":"1:1","elements":[{"id":1,"type":"text","x":1e999,"y":-1e999,"w":1e308,"fontSize":1e308,"text":"x"}]}}`),
    // deep nesting inside the document
    () => {
      const depth = pick([100, 1000, 5000, 100000]);
      return Buffer.from(`{"_type":"kirrowa-template","name":"ลึก","doc":{"elements":[${'['.repeat(depth)}1${']'.repeat(depth)}]}}`);
    },
    // "__proto__" and "constructor" keys
    () => Buffer.from(`{"__proto__":{"_type":"kirrowa-template","doc":{"elements":[]},"polluted":1},"name":"proto"}`),
    () => Buffer.from(`{"_type":"kirrowa-template","name":"proto2","constructor":{"prototype":{"polluted":1}},"doc":{"__proto__":{"elements":[]},"elements":[{"__proto__":{"polluted":1},"type":"text","text":"x"}]}}`),
    // damaged bytes
    () => Buffer.from(pick(['', ' ', '{', '{"doc":', '\ufeff{"doc":{"elements":[]}}', 'null', '<html><script>window.__pwned=1</script></html>'])),
    () => Buffer.from(Array.from({ length: 64 + Math.floor(rnd() * 512) }, () => Math.floor(rnd() * 256))),
  ];

  const files = [];
  // Three files carry a 20 MB text: in the name, as the background, as the thumbnail.
  const huge = 'ก'.repeat(20 * 1024 * 1024 / 3);
  const hugePicture = 'data:image/jpeg;base64,' + 'Q'.repeat(20 * 1024 * 1024);
  files.push({ kind: 'huge name', bytes: text({ _type: 'kirrowa-template', name: huge, doc: { elements: [] } }) });
  files.push({ kind: 'huge background', bytes: text({ _type: 'kirrowa-template', name: 'พื้นหลังใหญ่', doc: { bg: hugePicture, elements: [] } }) });
  files.push({ kind: 'huge thumbnail', bytes: text({ _type: 'kirrowa-template', name: 'ภาพย่อใหญ่', thumb: hugePicture, doc: { elements: [] } }) });
  while (files.length < count) {
    const k = Math.floor(rnd() * kinds.length);
    files.push({ kind: `kind ${k}`, bytes: kinds[k]() });
  }
  return files;
}
