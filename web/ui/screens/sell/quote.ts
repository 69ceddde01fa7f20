// A price quote from the open sale, its page, and the quote made a sale at
// the prices it promised.
import { html } from 'lit-html';
import type { TemplateResult } from 'lit-html';
import type { SealedEvent } from '../../../core/calls.ts';
import type { ActionTable, App, Screen } from '../../model.ts';
import { localDay } from '../../shell/ids.ts';
import { fill, tr } from '../../shell/lang.ts';
import { HOLD_OR_FINISH } from './held.ts';
import { engineLines, lineName } from './lines.ts';
import type { EngineLine } from './lines.ts';
import type { CartLine } from './sale-state.ts';

const VALID_DAYS = 7;

interface QuoteFacts {
  customerId?: string;
  validUntil: string;
  tax: number;
  total: number;
  lines: EngineLine[];
  used?: boolean;
}

function daysAfter(day: string, days: number): string {
  const d = new Date(`${day}T00:00:00Z`);
  d.setUTCDate(d.getUTCDate() + days);
  return d.toISOString().slice(0, 10);
}

const factsOf = (event: SealedEvent): QuoteFacts => (event.meta as { quote: QuoteFacts }).quote;

function quotePage(app: App): TemplateResult {
  const event = app.model.sale.quote;
  if (!event) return html`<section class="card pad"><button class="btn" data-go="sell">${tr('رجوع للفاتورة', 'Back to the invoice')}</button></section>`;
  const q = factsOf(event);
  const fmt = (n: number) => app.money.format(n);
  return html`<article class="receipt" data-testid="quote">
      <h2>${app.model.settings.shopName || 'Qorvana'}</h2>
      <div>${tr('عرض سعر', 'Price quote')} · #${event.seq}</div>
      <div>${event.date}${q.customerId ? ` · ${q.customerId}` : ''}</div>
      <hr />
      ${q.lines.map((l) => {
        const qty = l.qty / 1000;
        const disc = l.unitPrice * qty ? Math.round(((l.discount ?? 0) * 100) / (l.unitPrice * qty)) : 0;
        const name = lineName(app, { sku: l.sku, qty, disc: 0, ws: false, ...(l.name ? { name: l.name } : {}) });
        return html`<div class="trow"><span>${name} × ${qty}${disc ? ` · -${disc}%` : ''}</span><span class="num">${fmt(Math.round(l.unitPrice * qty) - (l.discount ?? 0))}</span></div>`;
      })}
      <hr />
      <div class="trow"><span>${tr('الضريبة', 'Tax')}</span><span class="num">${fmt(q.tax)}</span></div>
      <div class="trow grand"><span>${tr('الإجمالي', 'Total')}</span><span class="num">${fmt(q.total)}</span></div>
      <p class="hint">${fill(tr('العرض ساري لحد {date} · مش فاتورة ومش بيأثر على المخزون ولا الحسابات', 'Valid until {date} · not an invoice; stock and books are untouched'), { date: q.validUntil })}</p>
    </article>
    <div class="row noprint">
      <button class="btn" data-a="quoteToSale" data-op=${event.opId}>${tr('العميل وافق — حوّله فاتورة', 'Customer agreed — make it an invoice')}</button>
      <button class="btn2" data-a="print">${tr('اطبع العرض', 'Print the quote')}</button>
      <button class="btn2" data-go="sell">${tr('رجوع للفاتورة', 'Back to the invoice')}</button>
    </div>`;
}

const quoteActions: ActionTable = {
  async quote(app) {
    const sale = app.model.sale;
    if (!sale.cart.length) return;
    const command: Record<string, unknown> = {
      type: 'quote',
      taxRateBp: app.model.settings.taxBp,
      validUntil: daysAfter(localDay(), VALID_DAYS),
      lines: engineLines(app, sale.cart),
    };
    if (sale.customer) command.customerId = sale.customer;
    const event = await app.submit(command as Parameters<App['submit']>[0], tr('عرض السعر اتعمل — الفاتورة لسه مفتوحة لو العميل وافق', 'Quote made — the invoice is still open if the customer agrees'));
    if (!event) return;
    sale.quote = event;
    sale.quoteCart = JSON.stringify(sale.cart);
    app.model.section = 'quoteView';
  },
  quoteToSale(app, el) {
    const sale = app.model.sale;
    const opId = el.dataset.op ?? '';
    const answer = app.core.call('quoteInfo', { opId });
    const q = answer.ok ? (answer.value as QuoteFacts | null) : null;
    if (!q) return;
    if (q.used) return app.refuse(tr('العرض ده اتحوّل لفاتورة قبل كده', 'This quote was already invoiced'));
    if (localDay() > q.validUntil) return app.refuse(fill(tr('العرض انتهى في {date}', 'The quote ended on {date}'), { date: q.validUntil }));
    if (sale.cart.length && JSON.stringify(sale.cart) !== sale.quoteCart) return app.refuse(HOLD_OR_FINISH());
    sale.cart = q.lines.map(
      (l): CartLine => ({
        sku: l.sku,
        qty: l.qty / 1000,
        disc: 0,
        ws: false,
        ...(l.unit ? { unit: l.unit } : {}),
        ...(l.name ? { name: l.name } : {}),
        ...(l.sku === '*open*' ? { price: l.unitPrice } : {}),
        q: { unitPrice: l.unitPrice, discount: l.discount ?? 0 },
      }),
    );
    sale.customer = q.customerId ?? '';
    sale.quoteOpId = opId;
    sale.quoteCart = undefined;
    app.model.section = 'sell';
    app.toast(tr('العرض بقى فاتورة بنفس الأسعار اللي اتوعد بيها', 'The quote is now an invoice at the promised prices'));
  },
};

export const quoteScreen: Screen = { view: quotePage, actions: quoteActions };
