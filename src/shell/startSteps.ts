// The steps other views add to the application's start, run by `startApp` in this
// fixed order whatever order the modules registered them in.
export const START_STEPS = [
  'dateLangFlags',
  'fontList',
  'iconPicker',
  'animalGallery',
  'seedTemplates',
  'initEditor',
  'settingsMarks',
  'templateList',
] as const;

export type StartStep = (typeof START_STEPS)[number];

const steps = new Map<StartStep, Array<() => void>>();

export function onStart(step: StartStep, fn: () => void): void {
  steps.set(step, [...(steps.get(step) ?? []), fn]);
}

/** Runs every registered step; a failing step is logged and does not stop the start. */
export function runStartSteps(): void {
  for (const step of START_STEPS) {
    for (const fn of steps.get(step) ?? []) {
      try {
        fn();
      } catch (e) {
        console.error(`start step ${step} failed`, e);
      }
    }
  }
}

const preparations: Array<() => Promise<void>> = [];

/** Work the start waits for before it opens the application (stores read into memory). */
export function beforeStart(fn: () => Promise<void>): void {
  preparations.push(fn);
}

/** Runs every preparation; a failing one is logged and does not stop the start. */
export async function runBeforeStart(): Promise<void> {
  await Promise.all(preparations.map((fn) => fn().catch((e) => console.error('start preparation failed', e))));
}
