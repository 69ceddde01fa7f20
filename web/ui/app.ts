// app.js: boots the page over the device's store and the core, then redraws
// the whole page from state after every change.
import { render } from 'lit-html';
import { startEmbeddedCore } from '../core/embedded.ts';
import type { Core } from '../core/core.ts';
import { localKv, memoryKv } from '../device/device-kv.ts';
import type { DeviceKv } from '../device/device-kv.ts';
import { deviceId } from '../device/device-id.ts';
import { IndexedDbStore, MIRROR_DATABASE, openIndexedDb } from '../store/indexeddb-store.ts';
import { noteSeen } from '../ledger/loss-guard.ts';
import { Mirror } from '../ledger/mirror.ts';
import { hostBridge, hostTransport } from '../store/host-transport.ts';
import { openEventStore } from '../store/open-store.ts';
import type { OpenOptions } from '../store/open-store.ts';
import { isPersisted } from '../device/persistence.ts';
import { bringBack, loadDrafts, startLedger } from '../ledger/start-up.ts';
import { localDay, newOpId } from './ids.ts';
import type { PageActions, PageState } from './page.ts';
import { page } from './page.ts';
import { T } from './texts.ts';
import { writeCommand } from '../ledger/write-gate.ts';

const state: PageState = { lang: 'ar', saving: false, amount: '' };
let core: Core;
let kv: DeviceKv;
const root = document.getElementById('app')!;

function draw(): void {
  document.documentElement.lang = state.lang;
  document.documentElement.dir = state.lang === 'ar' ? 'rtl' : 'ltr';
  render(page(state, actions), root);
  const ledger = state.ledger;
  if (ledger?.store && !ledger.locked) noteSeen(kv, ledger.count);
}

function say(text: PageState['notice']): void {
  state.notice = text;
  draw();
}

const actions: PageActions = {
  typeAmount(text) {
    state.amount = text;
  },
  async postCapital() {
    const ledger = state.ledger;
    if (!ledger || state.saving) return;
    if (ledger.locked || !ledger.store) return say(T.readOnly);
    const typed = state.amount;
    const amount = core.call('parseMoney', { text: typed });
    if (!amount.ok || amount.value === null || amount.value <= 0) return say(T.badAmount);
    state.saving = true;
    say(undefined);
    const outcome = await writeCommand(core, ledger, {
      type: 'capital', opId: newOpId(), date: localDay(), account: 'CASH:main', amount: amount.value, by: 'owner',
    });
    state.saving = false;
    if (outcome.ok) {
      // What was typed while saving belongs to the next command.
      if (state.amount === typed) state.amount = '';
      return say(undefined);
    }
    // A code without a message of its own is shown as it is.
    say(outcome.code === 'NOT_SAVED' ? T.notSaved : outcome.code === 'LOCKED' ? T.readOnly : [outcome.code, outcome.code]);
  },
  async restoreMirror() {
    const ledger = state.ledger;
    if (!ledger?.store || ledger.toRestore.length === 0) return;
    const done = await bringBack(core, ledger.store, ledger.count, ledger.toRestore);
    if (!done.ok) return say(T.mirrorUnsound);
    say(T.ledgerWhole);
    setTimeout(() => location.reload(), 700);
  },
  reload: () => location.reload(),
  switchLanguage() {
    state.lang = state.lang === 'ar' ? 'en' : 'ar';
    draw();
  },
};

function deviceKv(): DeviceKv {
  try {
    localStorage.getItem('qv.device');
    return localKv(localStorage);
  } catch {
    return memoryKv();
  }
}

async function openMirror(): Promise<Mirror | undefined> {
  return new Mirror(new IndexedDbStore(await openIndexedDb(MIRROR_DATABASE)));
}

async function boot(): Promise<void> {
  kv = deviceKv();
  draw();
  core = await startEmbeddedCore();
  deviceId(kv);
  const ledger = await startLedger({
    core,
    kv,
    openStore: () => openEventStore({ ...storeLocation(), ...openOptions() }),
    openMirror,
    today: () => localDay(),
  });
  state.ledger = ledger;
  if (ledger.recovered) setTimeout(() => say(T.recovered), 1500);
  draw();
  await loadDrafts(ledger.store);
  // The program's own database file is not the browser's to clear, so the
  // browser's promise (or its absence) says nothing there.
  if (!hostBridge()) state.persisted = await isPersisted();
  draw();
  Object.assign(window, { qorvanaReady: true });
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

void boot();
