// One line of an order as the order and the board show it: quantity, dish,
// add-ons as tags and the kitchen's note marked.
import { html, nothing } from 'lit-html';
import type { TemplateResult } from 'lit-html';
import type { App } from '../../model.ts';
import { unitsText } from '../../shell/units.ts';
import type { OrderLine } from './menu.ts';
import { addOnsOf } from './menu.ts';
import { dishOf } from './tickets.ts';

export function lineView(app: App, l: OrderLine): TemplateResult {
  const dish = dishOf(app, l.sku);
  const addOns = addOnsOf(dish);
  return html`<span><bdi dir="ltr">${unitsText(l.qty)}</bdi> × <bdi>${dish?.name ?? l.sku}</bdi></span>
    ${(l.mods ?? []).map((id) => html`<span class="tag"><bdi>${addOns.find((m) => m.id === id)?.name ?? id}</bdi></span>`)}
    ${l.note ? html`<mark class="note">${l.note}</mark>` : nothing}`;
}
