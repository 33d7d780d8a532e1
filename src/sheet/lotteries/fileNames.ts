// The names a batch run writes: the dated folder and one file per lottery.

/** "ใบแนวทาง " and the local day-month-year, without leading zeros. */
export function dateFolderName(now: Date): string {
  return `ใบแนวทาง ${now.getDate()}-${now.getMonth() + 1}-${now.getFullYear()}`;
}

const NOT_IN_FILE_NAMES = /[\\/:*?"<>|]/g;

/** The file of the lottery at 1-based `position`: 01_name.png … 99_, 100_ and up. */
export function batchFileName(position: number, displayName: string): string {
  return `${String(position).padStart(2, '0')}_${displayName.replace(NOT_IN_FILE_NAMES, '_')}.png`;
}

/** A batch file offered as a download: the folder name (white space as _) comes first. */
export function batchDownloadName(folder: string, fileName: string): string {
  return `${folder.replace(/\s/g, '_')}_${fileName}`;
}
