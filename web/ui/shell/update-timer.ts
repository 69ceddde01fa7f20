// Inside the desktop window the feed is read at start and every six hours.
import type { App } from '../model.ts';
import { checkForUpdate } from './updates.ts';

const EVERY_MS = 6 * 3600 * 1000;

export function watchForUpdates(app: App): void {
  void checkForUpdate(app);
  setInterval(() => void checkForUpdate(app), EVERY_MS);
}
