// The count in progress and the minutes of the last one, kept on the device
// so a reload in the middle of counting a shop loses nothing.
import type { App } from '../../model.ts';
import { tr } from '../../shell/lang.ts';
import type { CountMode } from './choose.ts';

export interface CountNow {
  mode: CountMode;
  skus: string[];
  // Typed counts by sku, as text.
  vals: Record<string, string>;
  review: boolean;
  started: string;
}

export interface MinutesRow {
  name: string;
  book: number;
  counted: number;
  value: number;
}

export interface Minutes {
  date: string;
  // The approver's name; empty for the owner.
  by: string;
  mode: CountMode;
  rows: MinutesRow[];
}

const NOW_KEY = 'qv.countNow';
const MINUTES_KEY = 'qv.countMinutes';
export const COUNTED_KEY = 'qv.counted';
export const SHORT_KEY = 'qv.countShort';

export const countNow = (app: App): CountNow | undefined => app.kvGet<CountNow | undefined>(NOW_KEY, undefined);
export const keepCount = (app: App, count: CountNow | undefined): void => (count ? app.kvSet(NOW_KEY, count) : app.kvRemove(NOW_KEY));
export const minutes = (app: App): Minutes | undefined => app.kvGet<Minutes | undefined>(MINUTES_KEY, undefined);
export const keepMinutes = (app: App, m: Minutes | undefined): void => (m ? app.kvSet(MINUTES_KEY, m) : app.kvRemove(MINUTES_KEY));

export function modeTitle(mode: CountMode): string {
  return MODE_TITLES[mode]();
}


const MODE_TITLES: Record<CountMode, () => string> = {
  full: () => tr('جرد دوري شامل', 'Full periodic count'),
  cycle: () => tr('جرد مستمر — شريحة النهارده', "Continuous count — today's slice"),
  surprise: () => tr('جرد مفاجئ', 'Surprise count'),
};

// "14:05" in the device's time.
export function clockText(d = new Date()): string {
  return `${String(d.getHours()).padStart(2, '0')}:${String(d.getMinutes()).padStart(2, '0')}`;
}
