// Decodes pictures for drawing onto a canvas. Pictures of a document are only
// taken from data URLs: they are stored inside the document, and a picture from
// elsewhere would reach the network and taint the raster.

const DATA_URL = /^data:image\//i;

function loadImage(url: string): Promise<HTMLImageElement | null> {
  return new Promise((resolve) => {
    const img = new Image();
    img.onload = () => resolve(img);
    img.onerror = () => resolve(null);
    try {
      img.src = url;
    } catch {
      resolve(null);
    }
  });
}

/** Whether a document's picture address may be loaded: only picture data URLs. */
export function isPictureAddress(src: unknown): src is string {
  return typeof src === 'string' && DATA_URL.test(src);
}

/** The decoded picture, or null when it is missing, not a picture data URL, or does not decode. */
export function decodePicture(src: unknown): Promise<HTMLImageElement | null> {
  if (!isPictureAddress(src)) return Promise.resolve(null);
  return loadImage(src);
}

/** Decodes a chosen picture file, whatever media type the system gave it; null when it is no picture. */
export async function decodePictureFile(file: Blob): Promise<HTMLImageElement | null> {
  const url = URL.createObjectURL(file);
  try {
    const img = await loadImage(url);
    return img && img.naturalWidth > 0 && img.naturalHeight > 0 ? img : null;
  } finally {
    URL.revokeObjectURL(url);
  }
}

/** A picture drawn into a new canvas of the given size and encoded as PNG (transparency kept). */
export function pictureToPng(img: HTMLImageElement, w: number, h: number): string | null {
  const canvas = document.createElement('canvas');
  canvas.width = w;
  canvas.height = h;
  const ctx = canvas.getContext('2d');
  if (!ctx) return null;
  ctx.drawImage(img, 0, 0, w, h);
  return canvas.toDataURL('image/png');
}
