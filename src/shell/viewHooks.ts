// Views register what runs when they are entered or left; the shell's view switch
// calls them in its fixed order.
export type ViewId = 'editor' | 'ai' | 'templates' | 'chat' | 'summary' | 'ledger';

const enterHooks = new Map<ViewId, Array<() => void>>();
const leaveHooks = new Map<ViewId, Array<() => void>>();

export function onViewEnter(id: ViewId, fn: () => void): void {
  enterHooks.set(id, [...(enterHooks.get(id) ?? []), fn]);
}

export function onViewLeave(id: ViewId, fn: () => void): void {
  leaveHooks.set(id, [...(leaveHooks.get(id) ?? []), fn]);
}

export function runEnterHooks(id: ViewId): void {
  for (const fn of enterHooks.get(id) ?? []) fn();
}

export function runLeaveHooks(id: ViewId): void {
  for (const fn of leaveHooks.get(id) ?? []) fn();
}
