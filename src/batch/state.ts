// The AI view's state for the running program.
export type AiMode = 'single' | 'batch' | 'auto';

export const ai = {
  /** the shown tab; remembered across visits until the program ends */
  mode: 'single' as AiMode,
  /** chosen template ids; cleared on every rebuild of the view */
  tplSingle: null as number | null,
  tplBatch: null as number | null,
  /** the single choice; cleared on every rebuild */
  lottoSingle: null as string | null,
  /** the batch selection; survives rebuilds and view switches */
  batchSel: [] as string[],
  /** the target folder as a full path; chosen again after a restart */
  batchDir: null as string | null,
  /** a batch run is going */
  running: false,
};
