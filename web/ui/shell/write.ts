// The shell's side of the write gate: stamps what every command carries,
// shows "Saving…" while the event is stored, and speaks the outcome.
import type { Core } from '../../core/core.ts';
import type { Command } from '../../core/calls.ts';
import { writeCommand } from '../../ledger/write-gate.ts';
import type { App, Model, WriteResult } from '../model.ts';
import { localDay, newOpId } from './ids.ts';
import { tr } from './lang.ts';
import { refreshProducts, touchesProducts } from './products.ts';

export function refusalText(code: string, message: string): string {
  if (code === 'LOCKED') return tr('الدفتر مفتوح للقراية بس', 'The ledger is read-only');
  if (code === 'NOT_SAVED') return tr('ما اتحفظتش على الجهاز — العملية اتلغت ومفيش حاجة اتغيّرت', 'Not saved on this device — nothing changed');
  return message || code;
}

export class WriteGate {
  constructor(
    private readonly core: Core,
    private readonly model: Model,
  ) {}

  async submit(app: App, command: Omit<Command, 'opId' | 'date'> & Partial<Command>, okMessage?: string): Promise<WriteResult> {
    const { model } = this;
    const ledger = model.ledger;
    if (!ledger || model.saving) return undefined;
    const stamped: Command = {
      opId: newOpId(),
      date: localDay(),
      by: model.user.id,
      ...(model.settings.cc ? { cc: model.settings.cc } : {}),
      ...command,
    } as Command;
    model.saving = true;
    app.draw();
    let outcome;
    try {
      outcome = await writeCommand(this.core, ledger, stamped);
    } finally {
      model.saving = false;
    }
    if (!outcome.ok) {
      app.toast(refusalText(outcome.code, outcome.message), true);
      return undefined;
    }
    if (touchesProducts(outcome.event.type)) refreshProducts(app);
    if (okMessage) app.toast(okMessage);
    return outcome.event;
  }
}
