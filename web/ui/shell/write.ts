// The shell's side of the write gate: completes what every command carries,
// shows "Saving…" while the store works (clicks wait meanwhile), and speaks
// the outcome in the user's language. On a shop-network member the captain
// seals instead, and the member's store takes the event when it comes back.
import type { Command, SealedEvent } from '../../core/calls.ts';
import { requestPersistence } from '../../device/persistence.ts';
import type { Ledger } from '../../ledger/start-up.ts';
import { writeCommand, writeCommands } from '../../ledger/write-gate.ts';
import type { App } from '../model.ts';
import { BOOT_HOOKS } from './boot-hooks.ts';
import { errorText } from './error-texts.ts';
import { localDay, newOpId } from './ids.ts';
import { tr } from './lang.ts';
import type { SealHere } from './network-hooks.ts';
import { NETWORK_HOOKS } from './network-hooks.ts';
import { followEvents, refreshProducts } from './products.ts';
import { sealedByCaptain } from './write-via-captain.ts';

export type NewCommand = Omit<Command, 'opId' | 'date'> & Partial<Command>;

export function refusalText(code: string): string {
  if (code === 'LOCKED') return tr('الدفتر مفتوح للقراية بس', 'The ledger is read-only');
  if (code === 'NOT_SAVED') return tr('ما اتحفظتش على الجهاز — العملية اتلغت ومفيش حاجة اتغيّرت', 'Not saved on this device — nothing changed');
  return errorText(code);
}

// One command: its own opId is kept (so a repeat finds the first event);
// today's date and the signed-in user always.
export async function submitCommand(app: App, command: NewCommand, okMessage?: string): Promise<SealedEvent | undefined> {
  const ledger = writable(app);
  if (!ledger) return undefined;
  const full = { ...costCentre(app), ...command, opId: command.opId || newOpId(), date: localDay(), by: app.model.user.id } as Command;
  const byCaptain = NETWORK_HOOKS.sealByCaptain?.(app);
  if (byCaptain) return (await saving(app, () => sealedByCaptain(app, byCaptain, [full], okMessage)))?.[0];
  const outcome = await saving(app, () => sealHere(app)([full], () => writeCommand(app.core, ledger, full)));
  if (!outcome.ok) {
    if (outcome.code === 'NOT_SAVED') refreshProducts(app);
    return refused(app, outcome.code);
  }
  if (!outcome.duplicate) {
    await stored(app, [outcome.event]);
    void BOOT_HOOKS.autoBackup?.(app, outcome.event.type === 'closeShift');
  }
  if (okMessage) app.toast(okMessage);
  return outcome.event;
}

// Commands that must be sealed together; what a command carries itself wins.
export async function submitCommands(app: App, commands: NewCommand[], okMessage?: string): Promise<SealedEvent[] | undefined> {
  const outcome = await trySubmitCommands(app, commands);
  if (!outcome) return undefined;
  if (!outcome.ok) return refused(app, outcome.code);
  if (okMessage) app.toast(okMessage);
  return outcome.events;
}

export type SubmitOutcome = { ok: true; events: SealedEvent[] } | { ok: false; code: string };

// The same, with a refusal's code handed back instead of spoken: a caller
// that posts many batches reports the refusals itself. Nothing when the
// ledger cannot be written at all (already said).
export async function trySubmitCommands(app: App, commands: NewCommand[]): Promise<SubmitOutcome | undefined> {
  const ledger = writable(app);
  if (!ledger) return undefined;
  const full = commands.map((c) => ({ opId: newOpId(), date: localDay(), by: app.model.user.id, ...costCentre(app), ...c }) as Command);
  const byCaptain = NETWORK_HOOKS.sealByCaptain?.(app);
  if (byCaptain) {
    const events = await saving(app, () => sealedByCaptain(app, byCaptain, full));
    return events ? { ok: true, events } : undefined;
  }
  const outcome = await saving(app, () => sealHere(app)(full, () => writeCommands(app.core, ledger, full)));
  if (!outcome.ok) {
    if (outcome.code === 'NOT_SAVED') refreshProducts(app);
    return { ok: false, code: outcome.code };
  }
  await stored(app, outcome.events);
  void BOOT_HOOKS.autoBackup?.(app);
  return { ok: true, events: outcome.events };
}

function writable(app: App): Ledger | undefined {
  const { ledger, saving } = app.model;
  if (saving) return undefined;
  if (!ledger?.store || ledger.locked) {
    app.toast(refusalText('LOCKED'), true);
    return undefined;
  }
  return ledger;
}

const alone: SealHere = (_commands, write) => write();
const sealHere = (app: App): SealHere => NETWORK_HOOKS.sealHere?.(app) ?? alone;

const costCentre = (app: App): { cc?: string } => (app.model.settings.cc ? { cc: app.model.settings.cc } : {});

async function saving<T>(app: App, work: () => Promise<T>): Promise<T> {
  app.model.saving = true;
  app.draw();
  try {
    return await work();
  } finally {
    app.model.saving = false;
  }
}

// A failed append rebuilt the engine: products may have gone back too, so
// every NOT_SAVED refreshes them before it is spoken.
function refused(app: App, code: string): undefined {
  app.beep(false);
  app.toast(refusalText(code), true);
  return undefined;
}

async function stored(app: App, events: SealedEvent[]): Promise<void> {
  followEvents(app, events);
  // The first sale is when a browser's promise to keep the data matters.
  if (events.some((e) => e.type === 'sale') && app.model.persisted === false) app.model.persisted = await requestPersistence();
}
