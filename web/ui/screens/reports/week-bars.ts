// The seven days' bars as drawing units: oldest first in reading order, so
// in Arabic the oldest stands on the right.
export const WIDTH = 700;
export const BAR = 64;
const GAP = (WIDTH - 7 * BAR) / 6;
const TALLEST = 110;
const BASE = 130;

export interface Bar {
  day: string;
  value: number;
  x: number;
  y: number;
  height: number;
}

export function weekBars(days: { day: string; value: number }[], rtl: boolean): Bar[] {
  const max = Math.max(1, ...days.map((d) => d.value));
  return days.map(({ day, value }, i) => {
    const along = Math.round(i * (BAR + GAP));
    const height = Math.max(2, Math.round((value * TALLEST) / max));
    return { day, value, x: rtl ? WIDTH - BAR - along : along, y: BASE - height, height };
  });
}
