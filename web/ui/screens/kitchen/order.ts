// Taking an order: the tables, the kind, the dishes with their add-ons,
// quantities and notes, and sending it all to the kitchen board.
import { html, nothing } from 'lit-html';
import type { TemplateResult } from 'lit-html';
import { live } from 'lit-html/directives/live.js';
import type { ActionTable, App } from '../../model.ts';
import { coreList } from '../../shell/ask.ts';
import { field } from '../../shell/fields.ts';
import { newOpId } from '../../shell/ids.ts';
import { lang, tr } from '../../shell/lang.ts';
import { lineView } from './line-view.ts';
import type { OrderLine } from './menu.ts';
import { addOnsOf, menuItems } from './menu.ts';
import type { Kind } from './tickets.ts';
import { KINDS, KIND_TITLES, dishOf, tableTitle, tableTyped } from './tickets.ts';

interface Order {
  kind: Kind;
  table: string;
  pick?: string;
  lines: OrderLine[];
}

export const TABLES_DEFAULT = 12;

export function tableCount(app: App): number {
  const n = app.model.settings.tables;
  return typeof n === 'number' && Number.isInteger(n) && n > 0 ? n : TABLES_DEFAULT;
}

function order(app: App): Order {
  const local = app.model.local;
  local.kOrder ??= { kind: 'dine', table: '', lines: [] } satisfies Order;
  return local.kOrder as Order;
}

// What is typed in the kind and table fields is kept before a redraw.
function typedSoFar(app: App): Order {
  const o = order(app);
  const kind = field('k-kind');
  if (KINDS.includes(kind as Kind)) o.kind = kind as Kind;
  if (document.getElementById('k-table')) o.table = tableTyped(field('k-table'));
  return o;
}

export function tablesCard(app: App): TemplateResult {
  const busy = new Set(coreList<string>(app, 'busyTables'));
  const numbers = Array.from({ length: tableCount(app) }, (_, i) => String(i + 1));
  return html`<section class="card pad" data-testid="tables">
    <h2>${tr('الطاولات', 'Tables')}</h2>
    <div class="row tables">
      ${numbers.map((n) => {
        const taken = busy.has(n);
        return html`<button class=${taken ? 'btn2 busy' : 'btn2'} data-a="kTable" data-table=${n} data-testid="table" data-busy=${String(taken)}>${tableTitle(n)}${taken ? ' ●' : ''}</button>`;
      })}
    </div>
    <p class="hint">${tr('الأحمر = مشغولة ولسه ما دفعتش', 'Red = busy and not paid yet')}</p>
    ${app.model.role === 'admin'
      ? html`<div class="row table-count">
          <label>${tr('عدد الطاولات', 'Number of tables')}<input id="k-tables" inputmode="numeric" dir="ltr" .value=${live(String(tableCount(app)))} autocomplete="off" /></label>
          <button class="btn2" data-a="kTables">${tr('احفظ', 'Save')}</button>
        </div>`
      : nothing}
  </section>`;
}

const MOST_TABLES = 200;

function setTables(app: App): void {
  const typed = field('k-tables').trim();
  const n = Number(typed);
  if (!/^\d{1,3}$/.test(typed) || n < 1 || n > MOST_TABLES) {
    return app.refuse(tr(`عدد الطاولات من 1 لـ ${MOST_TABLES}`, `Tables are 1 to ${MOST_TABLES}`));
  }
  app.model.settings.tables = n;
  app.saveSettings();
  app.toast(tr('اتحفظ', 'Saved'));
}

function pickedDish(app: App, sku: string): TemplateResult {
  const dish = dishOf(app, sku);
  if (!dish) return html``;
  return html`<div class="picked" data-testid="picked">
    <strong><bdi>${dish.name}</bdi></strong>
    <div class="row">
      ${addOnsOf(dish).map(
        (m) => html`<label class="check"><input type="checkbox" name="k-mod" value=${m.id} />${m.name}${m.price ? html` <bdi>+${app.money.format(m.price)}</bdi>` : nothing}</label>`,
      )}
    </div>
    <div class="form-grid">
      <label>${tr('العدد', 'Qty')}<input id="k-qty" inputmode="decimal" dir="ltr" value="1" autocomplete="off" /></label>
      <label>${tr('ملاحظة للمطبخ', 'Note for the kitchen')}<input id="k-note" placeholder=${tr('سخن · من غير ملح', 'Hot · no salt')} autocomplete="off" /></label>
    </div>
    <div class="row"><button class="btn" data-a="kAdd">${tr('ضيف للطلب', 'Add to the order')}</button></div>
  </div>`;
}

function orderLines(app: App, lines: OrderLine[]): TemplateResult {
  return html`<ul class="order-lines" data-testid="order-lines">
    ${lines.map(
      (l, i) => html`<li data-testid="order-line">
        ${lineView(app, l)}
        <button class="btn2 sm" data-a="kDel" data-i=${i} aria-label=${tr('شيل', 'Remove')}>✕</button>
      </li>`,
    )}
  </ul>`;
}

export function newOrderCard(app: App): TemplateResult {
  const o = order(app);
  const items = menuItems(app.model.products, lang());
  return html`<section class="card pad" data-testid="new-order">
    <h2>${tr('طلب جديد', 'New order')}</h2>
    <div class="form-grid">
      <label>${tr('النوع', 'Kind')}<select id="k-kind" .value=${live(o.kind)}>
        ${KINDS.map((k) => html`<option value=${k} ?selected=${k === o.kind}>${tr(...KIND_TITLES[k])}</option>`)}
      </select></label>
      <label>${tr('الطاولة', 'Table')}<input id="k-table" inputmode="numeric" dir="ltr" autocomplete="off" .value=${live(o.table)} /></label>
    </div>
    <div class="row menu-items">
      ${items.length
        ? items.map((d) => html`<button class=${d.sku === o.pick ? 'btn2 on' : 'btn2'} data-a="kPick" data-sku=${d.sku} data-testid="menu-item"><bdi>${d.name}</bdi> · ${app.money.format(d.price)}</button>`)
        : html`<p class="hint">${tr('ضيف أصناف المنيو تحت', 'Add menu items below')}</p>`}
    </div>
    ${o.pick ? pickedDish(app, o.pick) : nothing}
    ${o.lines.length ? orderLines(app, o.lines) : nothing}
    <div class="row"><button class="btn" data-a="kSend" ?disabled=${o.lines.length === 0}>${tr('ابعت للمطبخ', 'Send to the kitchen')}</button></div>
  </section>`;
}

function addLine(app: App): void {
  const o = typedSoFar(app);
  const sku = o.pick;
  if (!sku) return;
  const qty = app.money.parseQuantity(field('k-qty').trim());
  if (qty === undefined || qty <= 0) return;
  const mods = [...document.querySelectorAll<HTMLInputElement>('input[name=k-mod]:checked')].map((c) => c.value);
  const note = field('k-note').trim();
  o.lines.push({ sku, qty, ...(mods.length ? { mods } : {}), ...(note ? { note } : {}) });
  o.pick = undefined;
}

async function send(app: App): Promise<void> {
  const o = typedSoFar(app);
  if (o.lines.length === 0) return;
  const ticket = { id: newOpId(), kind: o.kind, ...(o.kind === 'dine' ? { table: o.table } : {}), lines: o.lines };
  if (await app.submit({ type: 'ticketOpen', ticket }, tr('وصل المطبخ', 'Sent to the kitchen'))) {
    o.lines = [];
    o.table = '';
  }
}

export const orderActions: ActionTable = {
  kTable(app, el) {
    const o = typedSoFar(app);
    o.kind = 'dine';
    o.table = el.dataset.table ?? '';
  },
  kPick(app, el) {
    typedSoFar(app).pick = el.dataset.sku;
  },
  kAdd: addLine,
  kDel(app, el) {
    typedSoFar(app).lines.splice(Number(el.dataset.i), 1);
  },
  kSend: send,
  kTables: setTables,
};
