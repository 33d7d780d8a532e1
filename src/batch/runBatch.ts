// A batch run: one sheet per lottery, in order, each written under its numbered
// file name. The drawing of one sheet overlaps the encoding and writing of the one
// before (never more than one in flight, so memory stays at two rasters); a sheet
// that cannot be made or written is noted in the console and left out of the count.
import { batchFileName } from '../sheet';

export interface BatchSteps<Raster> {
  /** draws the generated sheet of a lottery under its printed title */
  draw(title: string): Promise<Raster>;
  /** encodes a drawn sheet as PNG bytes */
  encode(raster: Raster): Promise<Uint8Array>;
  /** writes one file; rejects when it cannot */
  write(fileName: string, png: Uint8Array): Promise<void>;
  /** before sheet i (1-based) of n is made */
  progress(i: number, n: number, displayName: string): void;
  /** after each sheet, written or not */
  finished?(fileName: string, error: unknown): void;
}

export interface BatchResult {
  done: number;
  n: number;
}

export async function runBatch<Raster>(
  lotteries: ReadonlyArray<{ name: string; display: string; title: string }>,
  steps: BatchSteps<Raster>,
): Promise<BatchResult> {
  const n = lotteries.length;
  let done = 0;
  let inFlight: Promise<void> = Promise.resolve();
  const settle = (file: string, error: unknown) => {
    if (error === null) done += 1;
    else console.warn(`batch: ${file} not written`, error);
    steps.finished?.(file, error);
  };
  for (let i = 0; i < n; i++) {
    const { display, title } = lotteries[i];
    const file = batchFileName(i + 1, display);
    steps.progress(i + 1, n, display);
    let raster: Raster;
    try {
      raster = await steps.draw(title);
    } catch (e) {
      await inFlight;
      settle(file, e ?? 'draw failed');
      continue;
    }
    const encoded = steps.encode(raster);
    encoded.catch(() => undefined); // handled below, once the sheet before is written
    await inFlight;
    inFlight = encoded.then((png) => steps.write(file, png)).then(
      () => settle(file, null),
      (e: unknown) => settle(file, e ?? 'write failed'),
    );
  }
  await inFlight;
  return { done, n };
}
