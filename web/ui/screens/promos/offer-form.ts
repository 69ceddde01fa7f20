// A new offer from its form: checked here so the owner hears what is
// missing; the engine checks the record again.
import { html } from 'lit-html';
import type { TemplateResult } from 'lit-html';
import type { App } from '../../model.ts';
import { localDay } from '../../shell/ids.ts';
import { catalogueCategories } from '../../shell/products.ts';
import { tr } from '../../shell/lang.ts';

export type OfferKind = 'pct' | 'amount' | 'bogo';

export interface OfferFields {
  name: string;
  kind: string;
  on: string;
  value: string;
  buy: string;
  free: string;
  from: string;
  to: string;
}

export interface Offer {
  id: string;
  name: string;
  kind: OfferKind;
  value: number;
  sku?: string;
  category?: string;
  buy?: number;
  free?: number;
  from: string;
  to: string;
  active: boolean;
}

// What a typed number reads as: thousandths of a quantity, minor units of money.
export interface Readers {
  qty(text: string): number | undefined;
  money(text: string): number | undefined;
}

export const readersOf = (app: App): Readers => ({ qty: (t) => app.money.parseQuantity(t), money: (t) => app.money.parse(t) });

const WHOLE = /^\d+$/;
const KINDS: OfferKind[] = ['pct', 'amount', 'bogo'];

export function daysAfter(day: string, n: number): string {
  const d = new Date(`${day}T00:00:00Z`);
  d.setUTCDate(d.getUTCDate() + n);
  return d.toISOString().slice(0, 10);
}

// Percent in hundredths: 12.5 is 1250.
function valueOf(kind: OfferKind, text: string, read: Readers): number | undefined {
  if (kind === 'bogo') return 0;
  if (kind === 'amount') return read.money(text);
  const thousandths = read.qty(text);
  return thousandths === undefined ? undefined : Math.round(thousandths / 10);
}

export function offerFromForm(f: OfferFields, id: string, read: Readers): Offer | undefined {
  const kind = f.kind as OfferKind;
  const value = KINDS.includes(kind) ? valueOf(kind, f.value, read) : undefined;
  const [target, key] = [f.on.slice(0, 4), f.on.slice(4)];
  const name = f.name.trim();
  if (!name || !key || !f.from || !f.to || value === undefined || (kind !== 'bogo' && value <= 0)) return undefined;
  if (kind === 'bogo' && (!WHOLE.test(f.buy.trim()) || !WHOLE.test(f.free.trim()))) return undefined;
  const offer: Offer = { id, name, kind, value, from: f.from, to: f.to, active: true };
  if (target === 'sku:') offer.sku = key;
  else if (target === 'cat:') offer.category = key;
  else return undefined;
  if (kind === 'bogo') Object.assign(offer, { buy: Number(f.buy.trim()), free: Number(f.free.trim()) });
  return offer;
}

export function offerForm(app: App): TemplateResult {
  const today = localDay();
  return html`<section class="card pad" data-testid="offer-form">
    <h3>${tr('عرض جديد', 'New offer')}</h3>
    <p class="hint">${tr('بيتطبّق لوحده عند البيع — الكاشير ما يقدرش يغيّره', 'Applies by itself at the till — the cashier cannot change it')}</p>
    <div class="form-grid">
      <label>${tr('اسم العرض (بيظهر للعميل)', 'Offer name (the customer sees it)')}<input id="of-name" placeholder=${tr('عرض الشاي 2+1', 'Tea 2+1')} /></label>
      <label>${tr('النوع', 'Kind')}<select id="of-kind">
        <option value="pct">${tr('نسبة خصم %', 'Percent off')}</option>
        <option value="amount">${tr('مبلغ خصم على القطعة', 'Amount off each piece')}</option>
        <option value="bogo">${tr('اشتري وخد هدية', 'Buy and get free')}</option>
      </select></label>
      <label>${tr('على', 'On')}<select id="of-on">
        ${app.model.products.map((p) => html`<option value=${`sku:${p.sku}`}>${p.name}</option>`)}
        ${catalogueCategories(app).map((c) => html`<option value=${`cat:${c}`}>${tr('تصنيف', 'Category')}: ${c}</option>`)}
      </select></label>
      <label>${tr('القيمة (% أو مبلغ)', 'Value (% or amount)')}<input id="of-val" inputmode="decimal" /></label>
      <label>${tr('اشتري كام · وخد كام هدية', 'Buy · get free')}<span class="row nowrap">
        <input id="of-buy" inputmode="numeric" value="2" aria-label=${tr('اشتري كام', 'Buy')} />
        <input id="of-free" inputmode="numeric" value="1" aria-label=${tr('وخد كام هدية', 'Get free')} /></span></label>
      <label>${tr('من', 'From')}<input id="of-from" type="date" value=${today} /></label>
      <label>${tr('لحد', 'To')}<input id="of-to" type="date" value=${daysAfter(today, 7)} /></label>
    </div>
    <div class="row"><button class="btn" data-a="offerAdd">${tr('شغّل العرض', 'Start the offer')}</button></div>
  </section>`;
}
