// The shell's side of the write gate: completes what every command carries,
// shows "Saving…" while the store works (clicks wait meanwhile), and speaks
// the outcome in the user's language. On a shop-network member the captain
// seals instead, and the member's store takes the event when it comes back;
// an owner's remote viewer sends its commands to the shop through the relay.
import type { Command, SealedEvent } from '../../core/calls.ts';
import { requestPersistence } from '../../device/persistence.ts';
import type { Ledger } from '../../ledger/start-up.ts';
import type { PostRefusal } from '../../ledger/write-gate.ts';
import { writeCommand, writeCommands, writeEach } from '../../ledger/write-gate.ts';
import type { App } from '../model.ts';
import { BOOT_HOOKS } from './boot-hooks.ts';
import { errorText } from './error-texts.ts';
import { localDay, newOpId } from './ids.ts';
import { tr } from './lang.ts';
import type { SealHere } from './network-hooks.ts';
import { NETWORK_HOOKS } from './network-hooks.ts';
import { followEvents, refreshProducts } from './products.ts';
import { isRemoteViewer } from './relay-hooks.ts';
import { sealedByCaptain } from './write-via-captain.ts';
import { sentToShop } from './write-via-relay.ts';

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
  if (isRemoteViewer(app)) return saving(app, () => sentToShop(app, [full], okMessage));
  const byCaptain = NETWORK_HOOKS.sealByCaptain?.(app);
  if (byCaptain) return (await saving(app, () => sealedByCaptain(app, byCaptain, [full], okMessage)))?.[0];
  const outcome = await saving(app, () => sealHere(app)([full], () => writeCommand(app.core, ledger, full)));
  if (!outcome.ok) return refused(app, outcome.code);
  if (!outcome.duplicate) {
    await stored(app, [outcome.event]);
    void BOOT_HOOKS.autoBackup?.(app, outcome.event.type === 'closeShift');
  }
  if (okMessage) app.toast(okMessage);
  return outcome.event;
}

// Commands that must be sealed together; what a command carries itself wins.
export async function submitCommands(app: App, commands: NewCommand[], okMessage?: string): Promise<SealedEvent[] | undefined> {
  const ledger = writable(app);
  if (!ledger) return undefined;
  const full = completed(app, commands);
  if (isRemoteViewer(app)) return saving(app, () => sentToShop(app, full, okMessage));
  const byCaptain = NETWORK_HOOKS.sealByCaptain?.(app);
  if (byCaptain) return saving(app, () => sealedByCaptain(app, byCaptain, full, okMessage));
  const outcome = await saving(app, () => sealHere(app)(full, () => writeCommands(app.core, ledger, full)));
  if (!outcome.ok) return refused(app, outcome.code);
  await stored(app, outcome.events);
  void BOOT_HOOKS.autoBackup?.(app);
  if (okMessage) app.toast(okMessage);
  return outcome.events;
}

export interface EachOutcome {
  events: SealedEvent[];
  skipped: number;
  failed: PostRefusal[];
}

// Many commands each posted on its own (a shop brought in from its old
// program): a refused one is handed back with its code and the rest go on,
// and what was sealed is stored in one append, or nothing at all is. Sealed
// here, or sent to the shop from a remote viewer: a member's caller refuses
// before. Nothing when nothing could be stored (already said).
export async function submitEach(app: App, commands: NewCommand[], between: (done: number) => Promise<void>): Promise<EachOutcome | undefined> {
  const ledger = writable(app);
  if (!ledger) return undefined;
  const full = completed(app, commands);
  if (isRemoteViewer(app)) return saving(app, () => sentToShop(app, full));
  const outcome = await saving(app, () => sealHere(app)(full, () => writeEach(app.core, ledger, full, between)));
  if (!outcome.ok) return refused(app, outcome.code);
  if (outcome.events.length) {
    await stored(app, outcome.events);
    void BOOT_HOOKS.autoBackup?.(app);
  }
  return { events: outcome.events, skipped: outcome.skipped, failed: outcome.failed };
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

// Each command starts from a new opId, today and the signed-in user; what
// it carries itself wins.
const completed = (app: App, commands: NewCommand[]): Command[] =>
  commands.map((c) => ({ opId: newOpId(), date: localDay(), by: app.model.user.id, ...costCentre(app), ...c }) as Command);

async function saving<T>(app: App, work: () => Promise<T>): Promise<T> {
  app.model.saving = true;
  app.draw();
  try {
    return await work();
  } finally {
    app.model.saving = false;
  }
}

function refused(app: App, code: string): undefined {
  // A failed append rebuilt the engine: products may have gone back too.
  if (code === 'NOT_SAVED') refreshProducts(app);
  app.beep(false);
  app.toast(refusalText(code), true);
  return undefined;
}

async function stored(app: App, events: SealedEvent[]): Promise<void> {
  followEvents(app, events);
  // The first sale is when a browser's promise to keep the data matters.
  if (events.some((e) => e.type === 'sale') && app.model.persisted === false) app.model.persisted = await requestPersistence();
}
