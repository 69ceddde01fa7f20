// The exchange page: what the customer brings back from a sale and what
// they take instead, priced by the engine, recorded as one batch.
import { html, nothing } from 'lit-html';
import type { TemplateResult } from 'lit-html';
import type { SealedEvent } from '../../../core/calls.ts';
import type { ActionTable, App, Screen } from '../../model.ts';
import { field } from '../../shell/fields.ts';
import { tr } from '../../shell/lang.ts';
import { lineName, pricedLines, productOf } from '../sell/lines.ts';
import type { Exchange } from './exchange.ts';
import { exchangeCommands, newValue, returnedLines, returnedValue, soldLines } from './exchange.ts';

const exchangeOf = (app: App): Exchange | undefined => app.model.local.exchange as Exchange | undefined;

function saleEvent(app: App, op: string): SealedEvent | undefined {
  const answer = app.core.call('eventOf', { opId: op });
  return answer.ok ? ((answer.value as SealedEvent | null) ?? undefined) : undefined;
}

const customerOf = (event: SealedEvent | undefined): string | undefined =>
  (event?.meta as { sale?: { customerId?: string } } | undefined)?.sale?.customerId;

function exchangePage(app: App): TemplateResult {
  const ex = exchangeOf(app);
  const event = ex && saleEvent(app, ex.op);
  if (!ex || !event) return html`<section class="card pad"><button class="btn" data-go="sell">${tr('رجوع', 'Back')}</button></section>`;
  const fmt = (n: number) => app.money.format(n);
  const returned = returnedValue(app, ex);
  const added = newValue(app, ex);
  const diff = added - (returned.ok ? returned.total : 0);
  const ready = returned.ok && returnedLines(app, ex).length > 0 && ex.add.length > 0;
  return html`<section class="card pad exchange" data-testid="exchange">
    <h2>${tr('استبدال', 'Exchange')} · #${event.seq}</h2>
    <h3>${tr('العميل بيرجّع', 'Customer returns')} (${tr('بالقطعة', 'in pieces')})</h3>
    ${soldLines(app, ex.op).map((l, i) => html`<div class="trow">
      <span>${lineName(app, { sku: l.sku, qty: 1, disc: 0, ws: false, ...(l.name ? { name: l.name } : {}) })} · ${tr('فاضل', 'left')} <span class="num">${l.left / 1000}</span></span>
      <input class="qty" id=${`ex-ret-${i}`} inputmode="decimal" data-input="exRet" data-i=${i} .value=${ex.ret[i] ?? ''} ?disabled=${l.left === 0}
        aria-label=${tr('العميل بيرجّع', 'Customer returns')} />
    </div>`)}
    ${returned.ok ? nothing : html`<p class="warnt">${tr('الكمية أكبر من اللي فاضل في الفاتورة', 'More than what is left on the invoice')}</p>`}
    <h3>${tr('وبياخد بدلها', 'And takes instead')}</h3>
    <div class="row">
      <select id="ex-sku" aria-label=${tr('الصنف', 'Product')}>
        ${app.model.products.map((p) => html`<option value=${p.sku}>${p.name} - ${fmt(p.price)} ${app.money.symbol()}</option>`)}
      </select>
      <input id="ex-qty" class="qty" inputmode="numeric" value="1" aria-label=${tr('الكمية', 'Quantity')} />
      <button class="btn2" data-a="exAdd">${tr('أضف', 'Add')}</button>
    </div>
    ${pricedLines(app, ex.add).map((priced, i) => ({ l: ex.add[i], priced })).map(({ l, priced }, i) => html`<div class="trow">
      <span>${lineName(app, l)} × ${l.qty}</span>
      <span class="row"><span class="num">${fmt(priced.amount)}</span><button class="btn2 sq" data-a="exDrop" data-i=${i} aria-label=${tr('امسح', 'Remove')}>✕</button></span>
    </div>`)}
    <hr />
    <div class="trow"><span>${tr('قيمة المرتجع', 'Returned value')}</span><span class="num">${fmt(returned.ok ? returned.total : 0)}</span></div>
    <div class="trow"><span>${tr('قيمة الجديد', 'New items')}</span><span class="num">${fmt(added)}</span></div>
    <div class="trow grand" data-testid="exchange-diff"><span>${diff >= 0 ? tr('العميل يدفع', 'Customer pays') : tr('ترجّع للعميل', 'Give back to customer')}</span><span class="num">${fmt(Math.abs(diff))}</span></div>
    <div class="row"><button class="btn" data-a="exSave" ?disabled=${!ready}>${tr('سجّل الاستبدال', 'Record exchange')}</button></div>
  </section>`;
}

const exchangeActions: ActionTable = {
  exStart(app, el) {
    if (!el.dataset.op) return;
    app.model.local = { exchange: { op: el.dataset.op, ret: {}, add: [] } satisfies Exchange };
    app.model.section = 'exchange';
  },
  exRet(app, el) {
    const ex = exchangeOf(app);
    if (ex) ex.ret[Number(el.dataset.i)] = (el as HTMLInputElement).value;
  },
  exAdd(app) {
    const ex = exchangeOf(app);
    const sku = field('ex-sku');
    const qty = Number(field('ex-qty'));
    if (!ex || !productOf(app, sku)) return;
    if (!Number.isInteger(qty) || qty <= 0) return app.toast(tr('اكتب عدد صحيح', 'Enter a whole number'), true);
    ex.add.push({ sku, qty, disc: 0, ws: false });
  },
  exDrop(app, el) {
    exchangeOf(app)?.add.splice(Number(el.dataset.i), 1);
  },
  async exSave(app) {
    const ex = exchangeOf(app);
    if (!ex) return;
    const commands = exchangeCommands(app, ex, customerOf(saleEvent(app, ex.op)));
    const events = await app.submitAll(commands as Parameters<App['submitAll']>[0], tr('الاستبدال اتسجّل', 'Exchange recorded'));
    if (!events) return;
    app.model.local = {};
    app.model.section = 'ledger';
  },
};

export const exchangeScreen: Screen = { view: exchangePage, actions: exchangeActions };
