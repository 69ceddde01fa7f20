// Staff pay: the month's run, paying what is owed, and advances.
import { html } from 'lit-html';
import type { ActionTable, App, Screen } from '../../model.ts';
import { tr } from '../../shell/lang.ts';
import { advanceCard, recordAdvance } from './advance-card.ts';
import { pickMonth } from './month.ts';
import { payCard, paySalaries } from './pay-card.ts';
import { activeStaff, recordPayroll, runCard } from './run-card.ts';

function payrollPage(app: App) {
  if (!activeStaff(app).length)
    return html`<section class="card pad" data-testid="payroll-empty"><p>${tr('ضيف الموظفين الأول من الإعدادات', 'Add staff first in Settings')}</p></section>`;
  return html`${runCard(app)}${payCard(app)}${advanceCard(app)}`;
}

const payrollActions: ActionTable = {
  payMonth: pickMonth,
  payrollGo: recordPayroll,
  payrollPayGo: paySalaries,
  advanceGo: recordAdvance,
};

export const payrollScreen: Screen = { wide: true, view: payrollPage, actions: payrollActions };
