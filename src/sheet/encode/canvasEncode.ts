// Encoding a sheet raster: PNG through the workers' fast encoder (the platform's
// when the workers are unavailable; the pixels are the same), JPEG through the
// platform.
import { canvasPng } from './pngCanvas';

/** Encodes a canvas with the platform's encoder; null when it gives no bytes. */
export function canvasBlob(canvas: HTMLCanvasElement, type = 'image/png', quality?: number): Promise<Blob | null> {
  return new Promise((resolve) => {
    try {
      canvas.toBlob((b) => resolve(b), type, quality);
    } catch {
      resolve(null);
    }
  });
}

/** The PNG of a canvas; rejects only when no encoder gives bytes. */
export async function encodeCanvasPng(canvas: HTMLCanvasElement): Promise<Blob> {
  const blob = (await canvasPng(canvas)) ?? (await canvasBlob(canvas));
  if (!blob) throw new Error('PNG encoding failed');
  return blob;
}

/** The JPEG of a canvas at a quality from 0 to 1; rejects when the platform gives no bytes. */
export async function encodeCanvasJpeg(canvas: HTMLCanvasElement, quality: number): Promise<Blob> {
  const blob = await canvasBlob(canvas, 'image/jpeg', quality);
  if (!blob) throw new Error('JPEG encoding failed');
  return blob;
}

/** The bytes of a blob in base64, without a data-URL prefix. */
export async function blobToBase64(blob: Blob): Promise<string> {
  const bytes = new Uint8Array(await blob.arrayBuffer());
  const CHUNK = 0x8000; // keeps each String.fromCharCode call's argument list small
  let binary = '';
  for (let i = 0; i < bytes.length; i += CHUNK) binary += String.fromCharCode(...bytes.subarray(i, i + CHUNK));
  return btoa(binary);
}
