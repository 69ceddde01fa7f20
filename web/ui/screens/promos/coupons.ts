// Coupons: codes given to customers, worth a percent or an amount off an
// invoice; their use and cost, and the way to stop one.
import { html } from 'lit-html';
import type { TemplateResult } from 'lit-html';
import type { ActionTable, App } from '../../model.ts';
import { field } from '../../shell/fields.ts';
import { localDay } from '../../shell/ids.ts';
import { tr } from '../../shell/lang.ts';
import { daysAfter, readersOf } from './offer-form.ts';
import type { Readers } from './offer-form.ts';
import { isLive } from './offers-list.ts';
import { couponCode } from './random-code.ts';

export interface Coupon {
  code: string;
  kind: 'pct' | 'amount';
  value: number;
  minTotal?: number;
  maxUses?: number;
  customerId?: string;
  from: string;
  to: string;
  active: boolean;
  used?: number;
}

export interface CouponFields {
  code: string;
  kind: string;
  value: string;
  min: string;
  uses: string;
  customer: string;
  from: string;
  to: string;
}

export function couponFromForm(f: CouponFields, read: Readers): Coupon | undefined {
  const code = f.code.trim().toUpperCase();
  const kind = f.kind === 'pct' || f.kind === 'amount' ? f.kind : undefined;
  const thousandths = kind === 'pct' ? read.qty(f.value) : undefined;
  const value = kind === 'amount' ? read.money(f.value) : thousandths === undefined ? undefined : Math.round(thousandths / 10);
  const min = f.min.trim() ? read.money(f.min) : null;
  const uses = f.uses.trim();
  if (!code || !kind || !f.from || !f.to || value === undefined || value <= 0 || min === undefined || (uses && !/^[1-9]\d*$/.test(uses))) return undefined;
  const coupon: Coupon = { code, kind, value, from: f.from, to: f.to, active: true };
  if (min !== null) coupon.minTotal = min;
  if (uses) coupon.maxUses = Number(uses);
  if (f.customer.trim()) coupon.customerId = f.customer.trim();
  return coupon;
}

export const couponValue = (app: App, c: Coupon): string => (c.kind === 'pct' ? `${c.value / 100}%` : app.money.format(c.value));

export const coupons = (app: App): Coupon[] => {
  const answer = app.core.call('coupons', {});
  return answer.ok ? (answer.value as Coupon[]) : [];
};

// What each coupon has taken off invoices, from the log once per state of it.
let costs: { hash?: string; byCode: Map<string, number> } | undefined;

function couponCosts(app: App): Map<string, number> {
  const hash = app.model.ledger?.lastHash;
  if (costs && costs.hash === hash) return costs.byCode;
  const byCode = new Map<string, number>();
  const answer = app.core.call('events', {});
  for (const e of answer.ok ? answer.value : []) {
    const used = (e.meta as { couponUsed?: { code: string; amount: number } } | undefined)?.couponUsed;
    if (used) byCode.set(used.code, (byCode.get(used.code) ?? 0) + used.amount);
  }
  costs = { hash, byCode };
  return byCode;
}

interface Customer {
  id: string;
  name?: string;
}

export function couponForm(app: App): TemplateResult {
  const today = localDay();
  const answer = app.core.call('customers', {});
  const known = answer.ok ? (answer.value as Customer[]) : [];
  return html`<section class="card pad" data-testid="coupon-form">
    <h3>${tr('كوبون جديد', 'New coupon')}</h3>
    <p class="hint">${tr('كود يديه للعميل هدية — الكاشير بيمسحه أو يكتبه بس، وما يقدرش يغيّر قيمته', 'A code to give as a gift — the cashier only scans or types it and cannot change its value')}</p>
    <div class="form-grid">
      <label>${tr('الكود', 'Code')}<input id="cpn-code" dir="ltr" placeholder="EID25" autocomplete="off" /></label>
      <label>${tr('النوع', 'Kind')}<select id="cpn-kind"><option value="pct">${tr('نسبة %', 'Percent')}</option><option value="amount">${tr('مبلغ', 'Amount')}</option></select></label>
      <label>${tr('القيمة', 'Value')}<input id="cpn-val" inputmode="decimal" /></label>
      <label>${tr('حد أدنى للفاتورة (اختياري)', 'Invoice minimum (optional)')}<input id="cpn-min" inputmode="decimal" /></label>
      <label>${tr('عدد المرات (فاضي = مفتوح)', 'Uses (empty = unlimited)')}<input id="cpn-uses" inputmode="numeric" value="1" /></label>
      <label>${tr('لعميل معيّن (اختياري)', 'For one customer (optional)')}<input id="cpn-cust" list="cpn-customers" autocomplete="off" /></label>
      <label>${tr('من', 'From')}<input id="cpn-from" type="date" value=${today} /></label>
      <label>${tr('لحد', 'To')}<input id="cpn-to" type="date" value=${daysAfter(today, 30)} /></label>
    </div>
    <datalist id="cpn-customers">${known.map((c) => html`<option value=${c.id}>${c.name ?? ''}</option>`)}</datalist>
    <div class="row">
      <button class="btn2" data-a="cpGen">${tr('اعمل كود', 'Generate')}</button>
      <button class="btn" data-a="couponAdd">${tr('اعمل الكوبون', 'Make the coupon')}</button>
    </div>
  </section>`;
}

export function couponsList(app: App): TemplateResult {
  const list = coupons(app);
  const cost = couponCosts(app);
  const today = localDay();
  return html`<section class="card pad" data-testid="coupons">
    <h3>${tr('الكوبونات', 'Coupons')}</h3>
    ${list.length
      ? html`<div class="tablewrap figures"><table>
          <thead><tr><th>${tr('الكود', 'Code')}</th><th class="num">${tr('القيمة', 'Value')}</th><th class="num">${tr('اتصرف', 'Used')}</th>
            <th class="num">${tr('كلّف', 'Cost')}</th><th>${tr('المدة', 'Dates')}</th><th>${tr('الحالة', 'State')}</th><th></th></tr></thead>
          <tbody>${list.map((c) => {
            const used = c.used ?? 0;
            const live = isLive(c, today) && (c.maxUses === undefined || used < c.maxUses);
            return html`<tr data-testid="coupon-row"><td><b dir="ltr">${c.code}</b>${c.customerId ? ` · ${c.customerId}` : ''}</td>
              <td class="num">${couponValue(app, c)}</td><td class="num">${used}${c.maxUses === undefined ? '' : ` / ${c.maxUses}`}</td>
              <td class="num">${app.money.format(cost.get(c.code) ?? 0)}</td><td class="num">${c.from} → ${c.to}</td>
              <td><span class="tag ${live ? 'good' : ''}">${live ? tr('شغّال', 'Live') : tr('واقف', 'Off')}</span></td>
              <td><div class="row nowrap"><button class="btn2" data-a="couponCard" data-code=${c.code}>${tr('الكارت', 'Card')}</button>
                <button class="btn2" data-a="couponToggle" data-code=${c.code}>${c.active ? tr('وقّفه', 'Stop') : tr('شغّله', 'Start')}</button></div></td></tr>`;
          })}</tbody></table></div>`
      : html`<p class="hint">${tr('مفيش كوبونات لسه', 'No coupons yet')}</p>`}
  </section>`;
}

export const couponActions: ActionTable = {
  cpGen() {
    const input = document.getElementById('cpn-code') as HTMLInputElement | null;
    if (input) input.value = couponCode();
  },
  async couponAdd(app) {
    const coupon = couponFromForm(
      { code: field('cpn-code'), kind: field('cpn-kind'), value: field('cpn-val'), min: field('cpn-min'), uses: field('cpn-uses'), customer: field('cpn-cust'), from: field('cpn-from'), to: field('cpn-to') },
      readersOf(app),
    );
    if (!coupon) return app.refuse(tr('كمّل بيانات الكوبون', 'Complete the coupon'));
    const sealed = await app.submit({ type: 'couponUpsert', coupon }, tr('الكوبون جاهز — اديه للعميل أو اطبعه', 'Coupon ready — give it to the customer or print it'));
    if (sealed) app.model.local.promoCard = coupon.code;
  },
  couponCard(app, el) {
    app.model.local.promoCard = el.dataset.code;
  },
  async couponToggle(app, el) {
    const found = coupons(app).find((c) => c.code === el.dataset.code);
    if (!found) return;
    const { used: _used, ...coupon } = found;
    const active = !coupon.active;
    await app.submit({ type: 'couponUpsert', coupon: { ...coupon, active } }, active ? tr('الكوبون رجع', 'Coupon back on') : tr('الكوبون وقف', 'Coupon stopped'));
  },
};
