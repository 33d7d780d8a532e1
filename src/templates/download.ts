// Offers a file the pages made as a download.

/** Downloads `blob` under `name`; the temporary link is released `releaseMs` later. */
export function downloadBlob(blob: Blob, name: string, releaseMs: number): void {
  const url = URL.createObjectURL(blob);
  const a = document.createElement('a');
  a.href = url;
  a.download = name;
  a.rel = 'noopener';
  document.body.appendChild(a);
  a.click();
  a.remove();
  setTimeout(() => URL.revokeObjectURL(url), releaseMs);
}
