// A camera sees the same barcode in frame after frame: a code is taken once,
// and again only when another code came in between or the gap has passed, so
// that holding one item to the lens adds it once but scanning it a second
// time on purpose still counts.
export const REPEAT_GAP_MS = 1500;

export type CodeTaker = (code: string, nowMs: number) => boolean;

export function codeTaker(gapMs = REPEAT_GAP_MS): CodeTaker {
  let last: { code: string; atMs: number } | undefined;
  return (code, nowMs) => {
    if (last && last.code === code && nowMs - last.atMs < gapMs) return false;
    last = { code, atMs: nowMs };
    return true;
  };
}
