// Work nobody waits for, run when the page has nothing else to do. Where a
// browser gives no idle callbacks it runs a little after the current work.
const LATER_MS = 300;
// However busy the page stays, the work runs by then.
const AT_THE_LATEST_MS = 2000;

export type Later = (task: () => void) => void;

export const whenIdle: Later = (task) => {
  if (typeof requestIdleCallback === 'function') requestIdleCallback(() => task(), { timeout: AT_THE_LATEST_MS });
  else setTimeout(task, LATER_MS);
};
