// The month the payroll page works on: the current one until another is picked.
import type { App } from '../../model.ts';
import { localDay } from '../../shell/ids.ts';

export const payMonth = (app: App): string => (app.model.local.payMonth as string | undefined) || localDay().slice(0, 7);

export function pickMonth(app: App, el: HTMLElement): void {
  app.model.local.payMonth = (el as HTMLInputElement).value;
}

// What the staff member owes the shop on advances.
export function owedAdvance(app: App, staffId: string): number {
  const answer = app.core.call('partyBalance', { account: 'ADVANCES', party: staffId });
  return answer.ok ? (answer.value as number) : 0;
}
