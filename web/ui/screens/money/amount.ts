// An amount typed in a money card: read by the core's money parser, never as
// a float. Empty, unreadable and zero all get the same answer.
import type { App } from '../../model.ts';
import { field } from '../../shell/fields.ts';
import { tr } from '../../shell/lang.ts';

export function amountIn(app: App, id: string): number | undefined {
  const amount = app.money.parse(field(id).trim());
  if (amount === undefined || amount <= 0) {
    app.refuse(tr('اكتب المبلغ', 'Enter the amount'));
    return undefined;
  }
  return amount;
}

// A recorded card starts empty again, so a second press cannot repeat it by mistake.
export function clearFields(...ids: string[]): void {
  for (const id of ids) {
    const el = document.getElementById(id) as HTMLInputElement | null;
    if (el) el.value = '';
  }
}
