// Workers that are kept between jobs are ended once they have had nothing to do
// for a while: a batch keeps them busy, and afterwards their memory goes back to
// the system instead of staying with a program that may sit idle all day.

/** How long a worker may sit idle before it is ended. */
export const WORKER_IDLE_MS = 2_000;

export interface IdleStop {
  /** work was handed out: no stop now */
  busy(): void;
  /** nothing is left to do: stop after the idle time unless work comes first */
  rest(): void;
}

export function idleStop(stop: () => void, ms = WORKER_IDLE_MS): IdleStop {
  let timer: ReturnType<typeof setTimeout> | null = null;
  const busy = () => {
    if (timer) clearTimeout(timer);
    timer = null;
  };
  return {
    busy,
    rest() {
      busy();
      timer = setTimeout(() => {
        timer = null;
        stop();
      }, ms);
    },
  };
}
