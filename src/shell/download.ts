// Offers bytes the pages made as a download with a file name.

/** Starts the download and releases the link `releaseMs` later, when the download has read it. */
export function downloadBlob(blob: Blob, name: string, releaseMs = 1500): void {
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
