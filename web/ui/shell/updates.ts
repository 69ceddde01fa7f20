// The maker's update feed: what the newest release is, which releases can be
// installed instead, and the support contacts. Installing is the desktop
// host's; this side reads the feed and decides what to offer.
import type { App, UpdateState } from '../model.ts';
import type { Feed, Release } from './feed.ts';
import { fill, tr } from './lang.ts';
import { takeContacts } from './support-contacts.ts';
import { VERSION_NUMBER } from './version.ts';

// The ledger format this program reads and writes.
export const LEDGER_FORMAT = 1;
export const DEFAULT_FEED = 'https://qorvana.app/version.json';
const TRIED_KEY = 'qv.updTried';
const WEEK_MS = 7 * 24 * 3600 * 1000;

// Dot-separated numbers, each part worth 1000 times the next: 0.10.0 is newer than 0.9.9.
export function versionValue(version: string): number {
  return version
    .split('.')
    .slice(0, 4)
    .reduce((sum, part, i) => sum + (Number.parseInt(part, 10) || 0) * 1000 ** (3 - i), 0);
}

export const isNewer = (version: string, than = VERSION_NUMBER): boolean => versionValue(version) > versionValue(than);
export const formatOf = (r: Release): number => r.ledger ?? 1;

export async function readFeed(url: string): Promise<Feed> {
  const answer = await fetch(`${url}${url.includes('?') ? '&' : '?'}t=${Date.now()}`, { cache: 'no-store' });
  if (!answer.ok) throw new Error(`feed ${answer.status}`);
  const feed = (await answer.json()) as Feed;
  if (typeof feed?.version !== 'string' || typeof feed.date !== 'string') throw new Error('feed without a version');
  return feed;
}

export const feedUrl = (app: App): string => String(app.model.settings.updFeed || DEFAULT_FEED);

export function updateState(app: App): UpdateState {
  return (app.model.update ??= { checked: false });
}

// The check at start and every six hours inside the desktop window: a newer
// release is remembered for Settings and offered as the owner's policy says.
export async function checkForUpdate(app: App, now = Date.now()): Promise<void> {
  let feed: Feed;
  try {
    feed = await readFeed(feedUrl(app));
  } catch {
    return;
  }
  takeContacts(feed);
  const state = updateState(app);
  state.feed = feed;
  if (!isNewer(feed.version)) return;
  state.offer = feed;
  const policy = app.model.settings.updMode ?? 'manual';
  if (policy === 'auto' && formatOf(feed) === LEDGER_FORMAT && app.kvGet(TRIED_KEY, '') !== feed.version) {
    app.kvSet(TRIED_KEY, feed.version);
    await installRelease(app, feed, false);
    return;
  }
  if (policy === 'week' && now < Date.parse(feed.date) + WEEK_MS) return;
  app.toast(fill(tr('فيه إصدار جديد {version} — من الإعدادات ← التحديث', 'Version {version} is out — Settings → Updates'), { version: feed.version }));
  app.draw();
}

// Installs a release from the feed: inside the desktop host by its own
// command after asking, elsewhere by opening the installer's address.
export async function installRelease(app: App, release: Release, ask = true): Promise<void> {
  if (!release.windows) return app.toast(tr('الإصدار ده مالوش ملف للجهاز ده', 'This version has no file for this device'), true);
  if (formatOf(release) !== LEDGER_FORMAT)
    return app.toast(tr('الإصدار ده بيقرا شكل دفتر مختلف، فمش هينفع نرجع له', 'That version reads a different ledger format, so it cannot be used'), true);
  if (!app.host) return void window.open(release.windows, '_blank', 'noopener');
  const back = versionValue(release.version) < versionValue(VERSION_NUMBER);
  const question = back
    ? tr('هنرجع للإصدار {version}. البرنامج هيقفل ويتسطّب ويفتح لوحده، وبياناتك زي ما هي. كمّل؟', 'Going back to {version}. The program closes, installs and reopens by itself; your data stays. Go on?')
    : tr('هنسطّب {version}. البرنامج هيقفل ويتسطّب ويفتح لوحده، وبياناتك زي ما هي. كمّل؟', 'Installing {version}. The program closes, installs and reopens by itself; your data stays. Go on?');
  if (ask && !window.confirm(fill(question, { version: release.version }))) return;
  try {
    await app.host.invoke('install_update', { url: release.windows });
  } catch (e) {
    app.toast(String(e).slice(0, 120), true);
  }
}

// At start, silently: the feed's support contacts when it can be read.
export async function refreshSupportContacts(app: App): Promise<void> {
  try {
    takeContacts(await readFeed(feedUrl(app)));
  } catch {
    // no internet: the defaults stay
  }
}
