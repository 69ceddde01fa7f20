// The idle lock: any touch of the device counts as activity; a timer and
// the page becoming visible again raise the lock when it is due.
import type { Model } from '../model.ts';

export const IDLE_CHECK_MS = 15_000;

export function lockDue(model: Model, idleMinutes: number, now: number): boolean {
  return idleMinutes > 0 && model.role !== null && !model.idleLocked && now - model.lastActivity >= idleMinutes * 60_000;
}

// `check` runs on the timer and on visibility; it raises the lock and draws.
export function watchIdle(model: Model, check: () => void): void {
  const touched = () => {
    if (!model.idleLocked) model.lastActivity = Date.now();
  };
  for (const type of ['pointerdown', 'keydown', 'touchstart', 'wheel'])
    document.addEventListener(type, touched, { capture: true, passive: true });
  setInterval(check, IDLE_CHECK_MS);
  document.addEventListener('visibilitychange', () => {
    if (document.visibilityState === 'visible') check();
  });
}
