// Background pictures are stored inside the document, so large pictures are made
// at most 1280 pixels wide (never enlarged) and re-encoded as JPEG.
export const BG_MAX_W = 1280;
export const BG_JPEG_QUALITY = 0.85;

export function bgImportSize(width: number, height: number): { w: number; h: number } {
  const k = Math.min(BG_MAX_W / width, 1);
  return { w: Math.round(width * k), h: Math.round(height * k) };
}
