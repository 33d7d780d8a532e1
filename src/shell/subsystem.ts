// How a subsystem joins the page: its view markup, its steps in the start, what
// runs on entering and leaving views, and the names it puts on the global scope.
// main.ts lists the subsystems in order; each is joined once, in that order.
import { expose, exposeGetters } from './globals';
import { onStart, type StartStep } from './startSteps';
import { onViewEnter, onViewLeave, type ViewId } from './viewHooks';

export interface Subsystem {
  name: string;
  /** markup of the view sections it owns, put into `view-` + the view id */
  markup?: Partial<Record<ViewId, string>>;
  /** runs once the markup is in place: binds its controls and page-wide handlers */
  mount?: () => void;
  /** steps in the application's start; several may share a step, in this order */
  start?: ReadonlyArray<readonly [StartStep, () => void]>;
  enter?: Partial<Record<ViewId, () => void>>;
  leave?: Partial<Record<ViewId, () => void>>;
  /** operations and tables on the global scope */
  globals?: Record<string, unknown>;
  /** read-only names on the global scope whose value is read afresh each time */
  getters?: Record<string, () => unknown>;
}

const joined = new Set<string>();

export function joinPage(sub: Subsystem): void {
  if (joined.has(sub.name)) throw new Error(`subsystem ${sub.name} has already joined the page`);
  joined.add(sub.name);
  for (const [id, html] of Object.entries(sub.markup ?? {})) {
    const section = document.getElementById('view-' + id);
    if (section) section.innerHTML = html;
  }
  sub.mount?.();
  for (const [step, fn] of sub.start ?? []) onStart(step, fn);
  for (const [id, fn] of Object.entries(sub.enter ?? {})) onViewEnter(id as ViewId, fn);
  for (const [id, fn] of Object.entries(sub.leave ?? {})) onViewLeave(id as ViewId, fn);
  expose(sub.globals ?? {});
  exposeGetters(sub.getters ?? {});
}
