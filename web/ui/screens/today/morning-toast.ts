// Once a day after start, the owner sees the top of the morning message.
import type { App } from '../../model.ts';
import { localDay } from '../../shell/ids.ts';
import { morningText } from './morning-text.ts';

const SEEN_KEY = 'qv.morningSeen';
// Let the start-up settle and the owner sign in first.
const DELAY_MS = 4000;

export function morningToast(app: App): void {
  if (app.model.settings.morning !== true || app.kvGet(SEEN_KEY, '') === localDay()) return;
  setTimeout(() => {
    const today = localDay();
    if (app.model.role !== 'admin' || app.kvGet(SEEN_KEY, '') === today) return;
    app.kvSet(SEEN_KEY, today);
    app.toast(morningText(app, today).split('\n').slice(0, 2).join(' · '));
  }, DELAY_MS);
}
