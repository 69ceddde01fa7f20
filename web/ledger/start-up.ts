// The store's part of the page's boot, in its one order: open, load, the
// one-time move of a legacy log, replay, loss guard, second copy and
// completion from it. The shell calls startLedger once and draws from what
// it returns; nothing here draws.
import type { Answer, SealedEvent } from '../core/calls.ts';
import type { Core } from '../core/core.ts';
import type { DeviceKv } from '../device/device-kv.ts';
import { messageOf } from '../store/errors.ts';
import type { EventStore } from '../store/event-store.ts';
import type { Draft } from '../store/event-store.ts';
import { legacyMoveDue, moveLegacyLog } from './legacy-move.ts';
import type { Loss } from './loss-guard.ts';
import { checkLoss } from './loss-guard.ts';
import { MainLog } from './main-log.ts';
import type { Mirror } from './mirror.ts';
import { replayTexts, rewindTo } from './replay.ts';

export const RECOVERED_KEY = 'qv.recovered';
const BATCH = 5000;

export interface StartDeps {
  core: Core;
  kv: DeviceKv;
  openStore: () => Promise<EventStore>;
  // Only asked for when the main store is the SQLite one.
  openMirror: () => Promise<Mirror | undefined>;
  today: () => string;
}

export type LockReason = 'chain' | 'loss' | 'legacy';

export interface Ledger {
  store?: EventStore;
  busy?: string; // why the store could not be opened
  mirror?: Mirror;
  count: number;
  lastHash?: string;
  locked?: LockReason;
  chainError?: string;
  loss?: Loss;
  // Events the second copy holds beyond the main log that could not be
  // brought back at start; the owner's "restoreMirror" tries again.
  toRestore: SealedEvent[];
  recovered: boolean;
}

export async function startLedger(deps: StartDeps): Promise<Ledger> {
  const { core, kv } = deps;
  let store: EventStore;
  try {
    store = await deps.openStore();
  } catch (e) {
    return { busy: messageOf(e), count: 0, toRestore: [], recovered: false };
  }
  const ledger: Ledger = { store, count: 0, toRestore: [], recovered: false };
  let log = await loadLog(store);
  if (legacyMoveDue(kv, log.length)) {
    try {
      await moveLegacyLog(core, kv, store, deps.today());
      log = await loadLog(store);
    } catch {
      ledger.locked = 'legacy';
    }
  }
  replayMain(core, log, ledger);
  ledger.loss = checkLoss(kv, log.length);
  if (ledger.loss) ledger.locked ??= 'loss';
  if (store.kind === 'sqlite-opfs') await completeFromMirror(deps, log, ledger);
  return ledger;
}

async function loadLog(store: EventStore): Promise<MainLog> {
  const log = new MainLog();
  await store.loadText(BATCH, (text, count) => log.add(text, count));
  return log;
}

// A log that fails the chain check is not opened: an empty engine, locked.
function replayMain(core: Core, log: MainLog, ledger: Ledger): void {
  rewindTo(core, 0);
  const replayed = replayTexts(core, log.texts());
  if (replayed.ok) {
    ledger.count = log.length;
    ledger.lastHash = log.hashAt(log.length);
    return;
  }
  rewindTo(core, 0);
  ledger.locked = 'chain';
  ledger.chainError = replayed.error.message;
}

async function completeFromMirror(deps: StartDeps, log: MainLog, ledger: Ledger): Promise<void> {
  ledger.mirror = await deps.openMirror().catch(() => undefined);
  if (!ledger.mirror) return;
  const back = await ledger.mirror.reconcile(log);
  if (back.length === 0) return;
  if (ledger.locked === 'chain' || ledger.locked === 'legacy') {
    ledger.toRestore = back;
    return;
  }
  const done = await bringBack(deps.core, ledger.store!, log.length, back);
  if (!done.ok) {
    ledger.toRestore = back;
    return;
  }
  ledger.count = log.length + back.length;
  ledger.lastHash = back[back.length - 1].hash;
  ledger.loss = undefined;
  if (ledger.locked === 'loss') ledger.locked = undefined;
  deps.kv.set(RECOVERED_KEY, Number(deps.kv.get(RECOVERED_KEY) ?? 0) + 1);
  ledger.recovered = true;
}

// Moves the engine past the held log with the events and stores them; on
// any failure the engine goes back to the held log, so it is never ahead of
// the store. `lines` are the events' JSON texts when the caller has them
// already; `ahead`, an engine that holds the held log and then the events.
export async function bringBack(
  core: Core,
  store: EventStore,
  held: number,
  events: SealedEvent[],
  lines: readonly string[] = events.map((event) => JSON.stringify(event)),
  ahead?: Core,
): Promise<{ ok: boolean; error?: string }> {
  const moved = moveOn(core, lines, ahead);
  if (!moved.ok) {
    rewindTo(core, held);
    return { ok: false, error: moved.error.message };
  }
  try {
    await store.append(events, lines);
    return { ok: true };
  } catch (e) {
    rewindTo(core, held);
    return { ok: false, error: messageOf(e) };
  }
}

function moveOn(core: Core, lines: readonly string[], ahead: Core | undefined): Answer<number> {
  if (!ahead) return replayTexts(core, [lines.join('\n')]);
  core.adopt(ahead);
  return { ok: true, value: lines.length };
}

// Held sales and the like; a failure to read them is an empty list.
export async function loadDrafts(store: EventStore | undefined): Promise<Draft[]> {
  try {
    return store ? await store.listDrafts() : [];
  } catch {
    return [];
  }
}
