// The frame's own actions: toolbar, narrow-screen sheet, signing out.
import type { ActionTable } from '../model.ts';
import { bringBack } from '../../ledger/start-up.ts';
import { releaseCamera } from './camera-in-use.ts';
import { toggleFullScreen } from './full-screen.ts';
import { fill, tr } from './lang.ts';
import { LEDGER_FORMAT, feedUrl, formatOf, installRelease, isNewer, readFeed } from './updates.ts';
import { VERSION_NUMBER } from './version.ts';
import { stepZoom, zoomPercent } from './zoom.ts';

export const FULL_SCREEN_REFUSED = () => tr('الجهاز ده مش بيسمح بملء الشاشة', 'This device does not allow full screen');

export const shellActions: ActionTable = {
  modeFlip(app) {
    const s = app.model.settings;
    s.mode = s.mode === 'acct' ? 'simple' : 'acct';
    app.saveSettings();
    app.toast(s.mode === 'acct' ? tr('وضع المحاسب: كل الشاشات والتفاصيل', 'Accountant mode: every screen and detail') : tr('الوضع البسيط: الشغل اليومي بس', 'Simple mode: daily work only'));
  },
  zoomIn: (app) => zoomBy(app, 1),
  zoomOut: (app) => zoomBy(app, -1),
  async fullScreen(app) {
    if (!(await toggleFullScreen())) app.toast(FULL_SCREEN_REFUSED(), true);
  },
  lang(app) {
    app.model.settings.lang = app.model.settings.lang === 'ar' ? 'en' : 'ar';
    app.saveSettings();
  },
  theme(app) {
    app.model.settings.theme = app.model.settings.theme === 'dark' ? 'light' : 'dark';
    app.saveSettings();
  },
  more(app) {
    app.model.moreOpen = true;
  },
  moreClose(app) {
    app.model.moreOpen = false;
  },
  signOut(app) {
    releaseCamera();
    const m = app.model;
    m.role = null;
    m.idleLocked = false;
    m.user = { id: 'owner', name: '' };
    m.moreOpen = false;
    m.managerCall = undefined;
    m.local = {};
    // The lock keeps the open sale; signing out empties it.
    m.sale.cart = [];
    m.sale.customer = '';
    m.sale.payOpen = false;
  },
  async restoreMirror(app) {
    const ledger = app.model.ledger;
    if (!ledger?.store || ledger.toRestore.length === 0) return;
    const done = await bringBack(app.core, ledger.store, ledger.count, ledger.toRestore);
    if (!done.ok) return app.toast(tr('النسخة التانية مش سليمة', 'The second copy is not sound'), true);
    app.toast(tr('الدفتر رجع كامل', 'The ledger is whole again'));
    setTimeout(() => location.reload(), 700);
  },
  reload: () => location.reload(),
  async updTool(app) {
    if (updating) return;
    updating = true;
    try {
      await updateFromToolbar(app);
    } catch {
      app.toast(tr('التحديث ما كملش، والبرنامج زي ما هو — جرّب تاني', 'The update did not finish; the program is unchanged — try again'), true);
    } finally {
      updating = false;
    }
  },
};

// The toolbar's update button: one run at a time.
let updating = false;

async function updateFromToolbar(app: Parameters<ActionTable[string]>[0]): Promise<void> {
  app.toast(tr('بيدوّر على إصدار جديد…', 'Looking for a new version…'));
  const feed = await readFeed(feedUrl(app)).catch(() => undefined);
  if (!feed) return app.toast(tr('مش قادر يوصل للموقع — اتأكد من النت', 'Cannot reach the site — check the internet'), true);
  if (!isNewer(feed.version))
    return app.toast(fill(tr('عندك آخر إصدار {version} ✓', 'You have the latest version {version} ✓'), { version: VERSION_NUMBER }));
  if (formatOf(feed) !== LEDGER_FORMAT) return app.toast(tr('الإصدار الجديد محتاج تحديث من فريقنا — كلّمنا', 'The new version needs our team — contact us'), true);
  if (app.host) await installRelease(app, feed);
  else location.reload();
}

function zoomBy(app: Parameters<ActionTable[string]>[0], by: 1 | -1): void {
  const s = app.model.settings;
  s.zoom = stepZoom(s.zoom, by);
  app.saveSettings();
  app.toast(fill(tr('حجم الكلام {n}%', 'Text size {n}%'), { n: zoomPercent(s.zoom) }));
}
