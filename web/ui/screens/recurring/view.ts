// Recurring expenses and invoices: reminded when due, recorded with one press.
import { html } from 'lit-html';
import type { ActionTable, App, Screen } from '../../model.ts';
import { planForm, savePlan } from './form.ts';
import { dueCard, flipPlan, planList, postPlan } from './list.ts';

const recurringPage = (app: App) => html`${dueCard(app)}${planForm(app)}${planList(app)}`;

const recurringActions: ActionTable = {
  recurAdd: savePlan,
  recurPost: (app, el) => postPlan(app, el.dataset.id),
  recurOff: (app, el) => flipPlan(app, el.dataset.id),
};

export const recurringScreen: Screen = { wide: true, view: recurringPage, actions: recurringActions };
