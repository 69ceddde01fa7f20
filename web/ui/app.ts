// app.js: boots the page over the device's store and the core, then draws
// the whole page from the one model after every change.
import { html, render } from 'lit-html';
import type { TemplateResult } from 'lit-html';
import { startEmbeddedCore } from '../core/embedded.ts';
import type { Core } from '../core/core.ts';
import type { BigKv } from '../device/big-kv.ts';
import { memoryBigKv, openBigKv } from '../device/big-kv.ts';
import { deviceId } from '../device/device-id.ts';
import type { DeviceKv } from '../device/device-kv.ts';
import { localKv, memoryKv } from '../device/device-kv.ts';
import { isPersisted } from '../device/persistence.ts';
import { startOver } from '../ledger/erase.ts';
import { noteSeen } from '../ledger/loss-guard.ts';
import { loadDrafts, startLedger } from '../ledger/start-up.ts';
import { IndexedDbStore, MIRROR_DATABASE, openIndexedDb } from '../store/indexeddb-store.ts';
import { hostBridge, hostTransport } from '../store/host-transport.ts';
import { openEventStore } from '../store/open-store.ts';
import type { OpenOptions } from '../store/open-store.ts';
import { Mirror } from '../ledger/mirror.ts';
import type { ActionTable, App, Model } from './model.ts';
import { managerSheet, openingPage, recoveredText } from './screens/login/index.ts';
import { foldAhead } from './screens/sell/fold-ahead.ts';
import { restoreOpenSale, watchOpenSale } from './screens/sell/open-sale.ts';
import { emptySale } from './screens/sell/sale-state.ts';
import { PAGES, SCREENS, allActions, allEnterKeys } from './sections.ts';
import { SECTIONS } from './shell/section-table.ts';
import { beep } from './shell/beep.ts';
import { BOOT_HOOKS } from './shell/boot-hooks.ts';
import { releaseCamera } from './shell/camera-in-use.ts';
import { frame } from './shell/frame.ts';
import { shellActions, FULL_SCREEN_REFUSED } from './shell/actions.ts';
import { toggleFullScreen } from './shell/full-screen.ts';
import { localDay } from './shell/ids.ts';
import { lockDue, watchIdle } from './shell/idle.ts';
import { KvService } from './shell/kv.ts';
import { setLang } from './shell/lang.ts';
import { MoneyTexts } from './shell/money.ts';
import { refreshProducts } from './shell/products.ts';
import { resolveSection } from './shell/resolve.ts';
import { listen } from './shell/routing.ts';
import { SETTINGS_KEY, currencyCode, idleMinutes, withDefaults } from './shell/settings.ts';
import { toast } from './shell/toast.ts';
import { watchForUpdates } from './shell/update-timer.ts';
import { refreshSupportContacts } from './shell/updates.ts';
import { submitCommand, submitCommands } from './shell/write.ts';
import { registerDevice } from './shell/register-device.ts';
import { VERSION } from './shell/version.ts';
import { registerShopNetwork } from '../network/network-boot.ts';

registerShopNetwork();

const root = document.getElementById('app')!;
const small = deviceKv();

const model: Model = {
  settings: withDefaults(small.get(SETTINGS_KEY)),
  section: 'home',
  role: null,
  user: { id: 'owner', name: '' },
  idleLocked: false,
  lastActivity: Date.now(),
  saving: false,
  products: [],
  productIndex: new Map(),
  drafts: [],
  sale: emptySale(),
  openGroups: new Set([1]),
  moreOpen: false,
  fullScreen: false,
  local: {},
};

let app: App | undefined;

// The one table of named actions: the frame's own and every page's.
const ACTIONS: ActionTable = { ...allActions, ...shellActions };

function draw(): void {
  const s = model.settings;
  setLang(s.lang);
  const doc = document.documentElement;
  // Writing lang or dir, even unchanged, makes the browser work out the whole
  // page's style and layout again: at every keystroke of a search.
  if (doc.lang !== s.lang) doc.lang = s.lang;
  const dir = s.lang === 'ar' ? 'rtl' : 'ltr';
  if (doc.dir !== dir) doc.dir = dir;
  doc.dataset.theme = s.theme;
  doc.style.setProperty('--zoom', String(s.zoom ?? 1));
  if (!app) {
    render(openingPage(), root);
    return;
  }
  app.money.use(currencyCode(s));
  model.section = resolveSection(app);
  watchOpenSale(app);
  render(page(app), root);
  const ledger = model.ledger;
  if (ledger?.store && !ledger.locked) noteSeen(small, ledger.count);
  restoreFocus();
  foldAhead(app);
}

function page(app: App): TemplateResult {
  const special = PAGES[model.section as keyof typeof PAGES];
  if (special) return special.view(app);
  if (model.idleLocked) return PAGES.lock.view(app);
  const screen = SCREENS[model.section] ?? SCREENS.home;
  return html`${frame(app, SECTIONS, screen.view(app), screen.wide ?? false)}${managerSheet(app)}`;
}

function restoreFocus(): void {
  const memo = model.focus;
  const el = memo ? (document.getElementById(memo.id) as HTMLInputElement | null) : null;
  model.focus = undefined;
  if (!memo || !el) return;
  el.value = memo.value;
  el.focus();
}

function navigate(key: string): void {
  if (key !== model.section) releaseCamera();
  model.moreOpen = false;
  model.focus = undefined;
  model.local = {};
  model.sale.payOpen = false;
  model.sale.quickOpen = false;
  if (key === 'buy' && ACTIONS.buyStart) return void ACTIONS.buyStart(app!, document.body);
  model.section = key;
}

function deviceKv(): DeviceKv {
  try {
    localStorage.getItem('qv.device');
    return localKv(localStorage);
  } catch {
    return memoryKv();
  }
}

async function bigKv(): Promise<BigKv> {
  try {
    return await openBigKv();
  } catch {
    return memoryBigKv();
  }
}

async function openMirror(): Promise<Mirror | undefined> {
  return new Mirror(new IndexedDbStore(await openIndexedDb(MIRROR_DATABASE)));
}

// Inside the desktop host its native database is the store; in a browser, the worker.
function storeLocation(): OpenOptions {
  const bridge = hostBridge();
  if (bridge) return { transport: () => hostTransport(bridge), sole: true };
  return { workerUrl: new URL('store-worker.js', import.meta.url) };
}

// Lets a test bound how long a second window waits for the lock.
function openOptions(): { timeoutMs?: number; tries?: number; pauseMs?: number } {
  const q = new URLSearchParams(location.search);
  const n = (k: string) => (q.has(k) ? Number(q.get(k)) : undefined);
  return { timeoutMs: n('storeTimeoutMs'), tries: n('storeTries'), pauseMs: n('storePauseMs') };
}

function makeApp(core: Core, kv: KvService): App {
  const made: App = {
    model,
    core,
    money: new MoneyTexts(core),
    fold: (text) => {
      const answer = core.call('foldText', { text });
      return answer.ok ? (answer.value as string) : text;
    },
    draw,
    toast,
    beep,
    refuse(text) {
      beep(false);
      toast(text, true);
    },
    saveSettings: () => kv.set(SETTINGS_KEY, model.settings),
    kvGet: (key, fallback) => kv.get(key, fallback),
    kvSet: (key, value) => kv.set(key, value),
    kvRemove: (key) => kv.remove(key),
    submit: (command, okMessage) => submitCommand(made, command, okMessage),
    submitAll: (commands, okMessage) => submitCommands(made, commands, okMessage),
    async eraseDevice() {
      const ledger = model.ledger;
      const store = ledger?.store;
      if (!ledger || !store) return;
      // No draw may note the erased log's length as seen before the reload.
      ledger.store = undefined;
      await startOver(store, ledger.mirror?.store, small);
      location.reload();
    },
    deviceId: deviceId(small),
    version: VERSION,
    host: hostBridge(),
  };
  return made;
}

async function boot(): Promise<void> {
  draw();
  const core = await startEmbeddedCore();
  const kv = new KvService(small, await bigKv(), (text) => toast(text, true));
  const ledger = await startLedger({
    core,
    kv: small,
    openStore: () => openEventStore({ ...storeLocation(), ...openOptions() }),
    openMirror,
    today: () => localDay(),
  });
  model.ledger = ledger;
  app = makeApp(core, kv);
  listen(
    {
      model,
      enter: allEnterKeys,
      navigate,
      run: async (name, el) => {
        const action = ACTIONS[name];
        if (action) await action(app!, el);
      },
      fullScreen: () => void toggleFullScreen().then((ok) => ok || toast(FULL_SCREEN_REFUSED(), true)),
    },
    draw,
  );
  draw();
  if (ledger.busy !== undefined) return;
  if (ledger.recovered) setTimeout(() => toast(recoveredText()), 1500);
  await BOOT_HOOKS.autoBackup?.(app);
  BOOT_HOOKS.morning?.(app);
  if (app.host) {
    watchForUpdates(app);
    BOOT_HOOKS.capturePrinter?.(app);
  }
  // A member joins before anything is written: its writes are the captain's to seal.
  BOOT_HOOKS.network?.(app);
  await registerDevice(app);
  refreshProducts(app);
  model.drafts = await loadDrafts(ledger.store);
  restoreOpenSale(app);
  // The program's own database file is not the browser's to clear, so the
  // browser's promise (or its absence) says nothing there.
  if (!app.host) model.persisted = await isPersisted();
  BOOT_HOOKS.relay?.(app);
  void refreshSupportContacts(app);
  watchIdle(model, () => {
    if (lockDue(model, idleMinutes(model.settings, navigator.userAgent), Date.now())) {
      model.idleLocked = true;
      releaseCamera();
      draw();
    }
  });
  draw();
  // The boot benchmark reads how long the page took to be usable.
  performance.mark('qorvana-ready');
  Object.assign(window, { qorvanaReady: true });
}

void boot();
