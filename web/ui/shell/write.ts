// The shell's side of the write gate: completes what every command carries,
// shows "Saving…" while the store works (clicks wait meanwhile), and speaks
// the outcome in the user's language.
import type { Core } from '../../core/core.ts';
import type { Command, SealedEvent } from '../../core/calls.ts';
import { requestPersistence } from '../../device/persistence.ts';
import { writeCommand, writeCommands } from '../../ledger/write-gate.ts';
import type { App, Model } from '../model.ts';
import { errorText } from './error-texts.ts';
import { localDay, newOpId } from './ids.ts';
import { tr } from './lang.ts';
import { refreshProducts, touchesProducts } from './products.ts';

export type NewCommand = Omit<Command, 'opId' | 'date'> & Partial<Command>;

export function refusalText(code: string): string {
  if (code === 'LOCKED') return tr('الدفتر مفتوح للقراية بس', 'The ledger is read-only');
  if (code === 'NOT_SAVED') return tr('ما اتحفظتش على الجهاز — العملية اتلغت ومفيش حاجة اتغيّرت', 'Not saved on this device — nothing changed');
  return errorText(code);
}

export class WriteGate {
  constructor(
    private readonly core: Core,
    private readonly model: Model,
  ) {}

  // One command: its own opId is kept (so a repeat finds the first event);
  // today's date and the signed-in user always.
  async submit(app: App, command: NewCommand, okMessage?: string): Promise<SealedEvent | undefined> {
    const ledger = this.ready(app);
    if (!ledger) return undefined;
    const m = this.model;
    const full = { ...this.costCentre(), ...command, opId: command.opId || newOpId(), date: localDay(), by: m.user.id } as Command;
    const outcome = await this.saving(app, () => writeCommand(this.core, ledger, full));
    if (!outcome.ok) return this.refused(app, outcome.code);
    if (!outcome.duplicate) await this.stored(app, [outcome.event]);
    if (okMessage) app.toast(okMessage);
    return outcome.event;
  }

  // Commands that must be sealed together; what a command carries itself wins.
  async submitAll(app: App, commands: NewCommand[], okMessage?: string): Promise<SealedEvent[] | undefined> {
    const ledger = this.ready(app);
    if (!ledger) return undefined;
    const full = commands.map((c) => ({ opId: newOpId(), date: localDay(), by: this.model.user.id, ...this.costCentre(), ...c }) as Command);
    const outcome = await this.saving(app, () => writeCommands(this.core, ledger, full));
    if (!outcome.ok) return this.refused(app, outcome.code);
    await this.stored(app, outcome.events);
    if (okMessage) app.toast(okMessage);
    return outcome.events;
  }

  private ready(app: App) {
    const ledger = this.model.ledger;
    if (this.model.saving) return undefined;
    if (!ledger?.store || ledger.locked) {
      app.toast(refusalText('LOCKED'), true);
      return undefined;
    }
    return ledger;
  }

  private costCentre(): { cc?: string } {
    return this.model.settings.cc ? { cc: this.model.settings.cc } : {};
  }

  private async saving<T>(app: App, work: () => Promise<T>): Promise<T> {
    this.model.saving = true;
    app.draw();
    try {
      return await work();
    } finally {
      this.model.saving = false;
    }
  }

  private refused(app: App, code: string): undefined {
    // A failed append rebuilt the engine: products may have gone back too.
    if (code === 'NOT_SAVED') refreshProducts(app);
    app.beep(false);
    app.toast(refusalText(code), true);
    return undefined;
  }

  private async stored(app: App, events: SealedEvent[]): Promise<void> {
    if (events.some((e) => touchesProducts(e.type))) refreshProducts(app);
    // The first sale is when a browser's promise to keep the data matters.
    if (events.some((e) => e.type === 'sale') && this.model.persisted === false) this.model.persisted = await requestPersistence();
  }
}
