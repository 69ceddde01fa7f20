// The restaurant: tables, taking an order, the kitchen board, the menu's
// recipes and add-ons, and waste.
import { html } from 'lit-html';
import type { Screen } from '../../model.ts';
import { boardActions } from './board-actions.ts';
import { kitchenBoard } from './board.ts';
import { menuActions, menuCard } from './menu-card.ts';
import { newOrderCard, orderActions, tablesCard } from './order.ts';
import { wasteActions, wasteCard } from './waste-card.ts';

export const kitchenScreen: Screen = {
  view: (app) => html`<div class="kitchen">${tablesCard(app)}${newOrderCard(app)}</div>${kitchenBoard(app)}${menuCard(app)}${wasteCard(app)}`,
  actions: { ...orderActions, ...boardActions, ...menuActions, ...wasteActions },
};
