// Page scripts that make many templates the way a user does: a photo-like picture
// (gradients, soft shapes and grain, different for every seed, 1280 wide like an
// imported background) as the background, then "save as template" answered in the
// themed prompt.

/** Defines `__photo(seed)` in the page: a 1280 x 1280 JPEG data URL, as the background import makes it. */
export const DEFINE_PHOTO = `
  globalThis.__photo = (seed) => {
    let s = (seed * 2654435761) >>> 0 || 1;
    const rnd = () => ((s = (s * 1664525 + 1013904223) >>> 0) / 4294967296);
    const c = document.createElement('canvas');
    c.width = 1280; c.height = 1280;
    const g = c.getContext('2d');
    const grad = g.createLinearGradient(0, 0, 1280 * rnd(), 1280);
    grad.addColorStop(0, 'hsl(' + Math.floor(rnd() * 360) + ',60%,40%)');
    grad.addColorStop(1, 'hsl(' + Math.floor(rnd() * 360) + ',70%,20%)');
    g.fillStyle = grad; g.fillRect(0, 0, 1280, 1280);
    for (let i = 0; i < 40; i++) {
      const x = rnd() * 1280, y = rnd() * 1280, r = 40 + rnd() * 260;
      const soft = g.createRadialGradient(x, y, 0, x, y, r);
      soft.addColorStop(0, 'hsla(' + Math.floor(rnd() * 360) + ',70%,' + Math.floor(30 + rnd() * 50) + '%,0.6)');
      soft.addColorStop(1, 'hsla(0,0%,50%,0)');
      g.fillStyle = soft; g.fillRect(x - r, y - r, 2 * r, 2 * r);
    }
    // Grain: a random tile laid over the picture at a random offset.
    const tile = document.createElement('canvas');
    tile.width = tile.height = 160;
    const tg = tile.getContext('2d');
    const grain = tg.createImageData(160, 160);
    for (let i = 0; i < grain.data.length; i += 4) {
      const v = Math.floor(rnd() * 255);
      grain.data[i] = grain.data[i + 1] = grain.data[i + 2] = v;
      grain.data[i + 3] = 28;
    }
    tg.putImageData(grain, 0, 0);
    g.translate(-160 * rnd(), -160 * rnd());
    g.fillStyle = g.createPattern(tile, 'repeat');
    g.fillRect(0, 0, 1440, 1440);
    return c.toDataURL('image/jpeg', 0.85);
  };
  return true;`;

/**
 * Saves templates named prefix + n for n in [from, to): each with its own photo
 * background, through the designer's background import and "save as template".
 * Resolves with the ids and the export text's SHA-256 of every saved template.
 */
export const SAVE_PHOTO_TEMPLATES = (prefix, from, to) => `
  const done = arguments[arguments.length - 1];
  (async () => {
    const hex = async (text) => Array.from(new Uint8Array(await crypto.subtle.digest('SHA-256', new TextEncoder().encode(text))),
      (b) => b.toString(16).padStart(2, '0')).join('');
    const out = [];
    const toasts = [];
    const watch = new MutationObserver(() => toasts.push(document.getElementById('toast').textContent));
    watch.observe(document.getElementById('toast'), { childList: true, characterData: true, subtree: true });
    // A plain sheet: the background and one title, so that the thumbnail renders quickly.
    const title = doc.elements.find((e) => e.type === 'text');
    doc.elements = [{ ...title, shadowOn: false, strokeOn: false }];
    for (let n = ${from}; n < ${to}; n++) {
      doc.bg = __photo(n + 1);
      doc.bgChoice = true;
      persist();
      const saving = saveTemplate();
      const input = document.querySelector('.modal-input');
      input.value = ${JSON.stringify(prefix)} + n;
      document.querySelector('.modal-ok').click();
      await saving;
      const list = JSON.parse(localStorage.getItem('lotto_templates'));
      const rec = list[list.length - 1];
      out.push({ n, id: rec.id, bg: await hex(doc.bg) });
    }
    watch.disconnect();
    return { saved: out, toasts };
  })().then(done, (e) => done({ error: String(e && e.stack || e) }));`;

/**
 * Exports the given templates (ids) through the view's export path and gives the
 * SHA-256 of each file's bytes, by id; the downloads themselves are held back.
 */
export const EXPORT_HASHES = `
  const done = arguments[arguments.length - 1];
  const ids = arguments[0];
  (async () => {
    const hex = async (buf) => Array.from(new Uint8Array(await crypto.subtle.digest('SHA-256', buf)),
      (b) => b.toString(16).padStart(2, '0')).join('');
    const blobs = [];
    const realCreate = URL.createObjectURL;
    const realClick = HTMLAnchorElement.prototype.click;
    URL.createObjectURL = (b) => { blobs.push(b); return realCreate.call(URL, b); };
    HTMLAnchorElement.prototype.click = function () {};
    const out = {};
    try {
      for (const id of ids) {
        blobs.length = 0;
        await exportTpl(id);
        out[id] = await hex(await blobs[0].arrayBuffer());
      }
    } finally {
      URL.createObjectURL = realCreate;
      HTMLAnchorElement.prototype.click = realClick;
    }
    return out;
  })().then(done, (e) => done({ error: String(e && e.stack || e) }));`;
