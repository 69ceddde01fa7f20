// Wrong tries: from the fifth on, sign-in waits 1, 2, 4 … 64 minutes.
import type { App } from '../../model.ts';
import { fill, tr } from '../../shell/lang.ts';

const KEY = 'qv.fail';

interface Failures {
  n: number;
  until: number;
}

// The wait message while sign-in is held back; nothing when it is not.
export function heldBack(app: App, now = Date.now()): string | undefined {
  const f = app.kvGet<Failures>(KEY, { n: 0, until: 0 });
  if (now >= f.until) return undefined;
  return fill(tr('محاولات كتير غلط — استنى {s} ثانية', 'Too many wrong tries — wait {s} seconds'), { s: Math.ceil((f.until - now) / 1000) });
}

export function countFailure(app: App, now = Date.now()): void {
  const f = app.kvGet<Failures>(KEY, { n: 0, until: 0 });
  const n = f.n + 1;
  app.kvSet(KEY, { n, until: n >= 5 ? now + 60_000 * 2 ** Math.min(6, n - 5) : f.until });
  app.beep(false);
}

export function clearFailures(app: App): void {
  app.kvSet(KEY, { n: 0, until: 0 });
}
