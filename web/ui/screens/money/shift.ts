// The drawer's shift: opened and closed with a blind count. Who sees the
// difference depends on the role; the engine posts it openly either way.
import type { JournalLine, SealedEvent } from '../../../core/calls.ts';
import type { App } from '../../model.ts';
import { field } from '../../shell/fields.ts';
import { newOpId } from '../../shell/ids.ts';
import { fill, tr } from '../../shell/lang.ts';
import { CASH } from '../sell/pay.ts';
import { clearFields } from './amount.ts';

export const COUNT_FIELD = 'sh-count';

export function drawerOpen(app: App): boolean {
  const answer = app.core.call('drawerState', { drawer: CASH });
  return answer.ok && answer.value === 'open';
}

// The shift to close is the one the latest open named: walked back from the
// newest event, which a shift's own events never make long.
function latestShiftId(app: App): string | undefined {
  for (let seq = app.model.ledger?.count ?? 0; seq > 0; seq--) {
    const answer = app.core.call('eventAt', { seq });
    const event = answer.ok ? (answer.value as SealedEvent | null) : null;
    if (event?.type === 'openShift') return (event.meta as { shift: { id: string } }).shift.id;
  }
  return undefined;
}

// The count is required, and 0 is a count.
function counted(app: App): number | undefined {
  const text = field(COUNT_FIELD).trim();
  const amount = text ? app.money.parse(text) : undefined;
  if (amount === undefined || amount < 0) {
    app.refuse(tr('اكتب المبلغ اللي عدّيته', 'Enter the counted amount'));
    return undefined;
  }
  return amount;
}

// Over is posted as a credit to the difference account, short as a debit.
function difference(event: SealedEvent): number {
  const line = (event.lines as JournalLine[]).find((l) => l.account === 'CASH_OVER_SHORT');
  if (!line) return 0;
  return line.credit ? line.credit : -line.debit;
}

function announce(app: App, event: SealedEvent): void {
  const diff = difference(event);
  if (diff === 0) return app.toast(tr('الدرج مظبوط بالقرش', 'The drawer matches exactly'));
  if (app.model.role !== 'admin') return app.toast(tr('الوردية اتسجّلت', 'Shift recorded'));
  app.toast(fill(tr('فرق {amount} اتسجّل في حساب ظاهر', 'Difference {amount} recorded openly'), { amount: app.money.format(diff) }), true);
}

export async function openShift(app: App): Promise<void> {
  const count = counted(app);
  if (count === undefined) return;
  const event = await app.submit({ type: 'openShift', shiftId: newOpId(), drawer: CASH, counted: count });
  if (!event) return;
  clearFields(COUNT_FIELD);
  announce(app, event);
}

export async function closeShift(app: App): Promise<void> {
  const count = counted(app);
  if (count === undefined) return;
  const shiftId = latestShiftId(app);
  if (!shiftId) return app.refuse(tr('مفيش وردية مفتوحة', 'No open shift'));
  const event = await app.submit({ type: 'closeShift', shiftId, counted: count });
  if (!event) return;
  clearFields(COUNT_FIELD);
  announce(app, event);
  if (app.model.role === 'admin') app.model.section = 'today';
}
