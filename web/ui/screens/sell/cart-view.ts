// The cart side of the till: its lines, then the footer with the gift card,
// coupon, totals, payment buttons and customer.
import { html, nothing } from 'lit-html';
import type { TemplateResult } from 'lit-html';
import type { App } from '../../model.ts';
import { errorText } from '../../shell/error-texts.ts';
import { fill, tr } from '../../shell/lang.ts';
import { isWholesaleCustomer } from './add.ts';
import { ask } from './asked.ts';
import { mayChooseWholesale } from './cart-actions.ts';
import { lineName, packOf, pricedLines, productOf, wholesalePrice } from './lines.ts';
import type { PricedLine } from './lines.ts';
import { mayQuickSell } from './quick.ts';
import { OPEN_ITEM } from './sale-state.ts';
import { activeOffers } from './tiles.ts';
import type { CartLine } from './sale-state.ts';
import { giftAmount, giftBalance, totals } from './totals.ts';
import type { Totals } from './totals.ts';

function lineRow(app: App, line: CartLine, priced: PricedLine, i: number, t: Totals, offerNames: Map<string, string>): TemplateResult {
  const product = productOf(app, line.sku);
  const packName = packOf(product, line.unit)?.name ?? tr('قطعة', 'piece');
  const offer = t.lines?.[i]?.offer;
  const offerName = offer && (offerNames.get(offer.id) ?? offer.id);
  const qty = line.qty.toLocaleString('en-US');
  return html`<div class="line" data-testid="line">
    <div class="what">
      <b>${line.sku === OPEN_ITEM ? line.name || tr('صنف سريع', 'Quick item') : lineName(app, line)}</b>
      <small class="num">${app.money.format(priced.unitPrice)} × ${qty} ${packName}${line.ws ? html` · ${tr('جملة', 'wholesale')}` : nothing}${line.disc ? ` · -${line.disc}%` : ''}</small>
      ${offer ? html`<small class="offer">${offerName} −${app.money.format(offer.amount)}</small>` : nothing}
    </div>
    <div class="qty">
      <button class="btn2 sq" data-a="dec" data-i=${i} aria-label=${tr('قلّل', 'Less')}>−</button>
      <span class="num">${qty}</span>
      <button class="btn2 sq" data-a="inc" data-i=${i} aria-label=${tr('زوّد', 'More')}>+</button>
    </div>
    <div class="amount num">${app.money.format(priced.amount)}</div>
    <div class="tools">
      <button class="btn2 sq" data-a="disc" data-i=${i} title=${tr('خصم', 'Discount')} aria-label=${tr('خصم', 'Discount')}>%</button>
      ${product?.units?.length ? html`<button class="btn2 sq" data-a="unitCycle" data-i=${i} title=${tr('الوحدة', 'Pack')} aria-label=${tr('الوحدة', 'Pack')}>▦</button>` : nothing}
      ${mayChooseWholesale(app) && wholesalePrice(product, line.unit) !== undefined
        ? html`<button class="btn2 sq ${line.ws ? 'on' : ''}" data-a="wsToggle" data-i=${i} title=${tr('سعر الجملة', 'Wholesale price')} aria-label=${tr('سعر الجملة', 'Wholesale price')}>${tr('ج', 'W')}</button>`
        : nothing}
    </div>
  </div>`;
}

function row(label: string | TemplateResult, value: string | TemplateResult, cls = ''): TemplateResult {
  return html`<div class="trow ${cls}"><span>${label}</span><span class="num">${value}</span></div>`;
}

function footer(app: App, t: Totals): TemplateResult {
  const { sale, settings, role } = app.model;
  const empty = sale.cart.length === 0;
  const gift = giftAmount(app, sale, t.total);
  const symbol = app.money.symbol();
  const fmt = (n: number) => app.money.format(n);
  const payButton = (a: string, ar: string, en: string, testid = '') =>
    html`<button class="btn2" data-a=${a} ?disabled=${empty} data-testid=${testid || nothing}>${tr(ar, en)}</button>`;
  return html`<div class="cartfoot">
    <div class="row">
      ${sale.gift
        ? html`<span class="tag">${sale.gift}</span><button class="btn2" data-a="gcOff">${tr('شيله', 'Remove')}</button>`
        : html`<input id="gc-code" placeholder=${tr('كارت هدية', 'Gift card')} aria-label=${tr('كارت هدية', 'Gift card')} ?disabled=${empty} /><button class="btn2" data-a="gcOn" ?disabled=${empty}>${tr('استخدم', 'Use')}</button>`}
    </div>
    ${gift > 0
      ? row(html`${tr('كارت هدية', 'Gift card')} ${sale.gift} · ${tr('باقي فيه بعد كده', 'left after')} ${fmt((giftBalance(app, sale.gift) ?? 0) - gift)}`, `−${fmt(gift)}`)
      : nothing}
    <div class="row">
      ${sale.coupon
        ? html`<span class="tag">${sale.coupon}</span><button class="btn2" data-a="cpOff">${tr('شيله', 'Remove')}</button>`
        : html`<input id="cp-code" placeholder=${tr('كود كوبون', 'Coupon code')} aria-label=${tr('كود كوبون', 'Coupon code')} ?disabled=${empty} /><button class="btn2" data-a="cpOn" ?disabled=${empty}>${tr('طبّق', 'Apply')}</button>`}
    </div>
    ${sale.coupon && t.coupon ? row(fill(tr('كوبون {code}', 'Coupon {code}'), { code: sale.coupon }), `−${fmt(t.coupon)}`) : nothing}
    ${sale.coupon && t.couponRefused ? html`<p class="warnt" data-testid="coupon-refused">${fill(tr('الكوبون {code} مش متطبّق: {why}', 'Coupon {code} is not applied: {why}'), { code: sale.coupon, why: errorText(t.couponRefused) })}</p>` : nothing}
    ${t.saved > 0 ? html`<p class="saved">${fill(tr('العميل وفّر {amount} {symbol}', 'Customer saved {amount} {symbol}'), { amount: fmt(t.saved), symbol })}</p>` : nothing}
    ${row(tr('قبل الضريبة', 'Before tax'), fmt(t.net))}
    ${row(fill(tr('الضريبة {rate}%', 'Tax {rate}%'), { rate: settings.taxBp / 100 }), fmt(t.tax))}
    ${row(gift > 0 ? tr('المطلوب بعد الكارت', 'Due after the card') : tr('الإجمالي', 'Total'), html`<span data-testid="total">${fmt(t.total - gift)}</span> <small>${symbol}</small>`, 'grand')}
    <button class="btn big" data-a="payExact" ?disabled=${empty} data-testid="pay-exact">${tr('كاش بالظبط', 'Exact cash')}</button>
    <div class="paygrid">
      ${payButton('payOpen', 'ادفع وباقي', 'Pay & change', 'pay-open')}${payButton('payOpen', 'بطاقة أو مختلط', 'Card or mixed')}${payButton('payOpen', 'آجل', 'Credit')}
      <button class="btn2" data-a="tillReturn">${tr('مرتجع', 'Return')}</button>
      ${payButton('hold', 'علّق', 'Hold')}${payButton('quote', 'عرض سعر', 'Quote')}
      ${mayQuickSell(app) ? html`<button class="btn2" data-a="quickOpen">${tr('صنف سريع', 'Quick item')}</button>` : nothing}
    </div>
    <label class="cust">${tr('العميل (اختياري)', 'Customer (optional)')}
      <input id="cust" list="cust-list" .value=${sale.customer} data-a="customer" autocomplete="off" />
    </label>
    <datalist id="cust-list">${customerNames(app).map((n) => html`<option value=${n}></option>`)}</datalist>
    ${isWholesaleCustomer(app, sale.customer) ? html`<p class="hint">${tr('عميل جملة — اتطبّق سعر الجملة', 'Wholesale customer — wholesale prices applied')}</p>` : nothing}
    <p class="hint">${role === 'admin' ? tr('المدير: خصم بلا حد', 'Manager: unlimited discount') : fill(tr('أقصى خصم مسموح لك {max}%', 'Your discount limit is {max}%'), { max: settings.maxDisc })}</p>
  </div>`;
}

function customerNames(app: App): string[] {
  const answer = ask(app, 'customers', {});
  return answer.ok ? (answer.value as { id: string }[]).map((c) => c.id) : [];
}

export function cartView(app: App): TemplateResult {
  const { cart } = app.model.sale;
  const t = totals(app, app.model.sale);
  const priced = pricedLines(app, cart);
  const offerNames = new Map(activeOffers(app).map((o) => [o.id, o.name]));
  const count = fill(tr('{n} صنف', '{n} items'), { n: cart.length });
  return html`<section class="card pad cart" id="cart" aria-label=${tr('الفاتورة', 'Invoice')}>
      <div class="carthead"><h2>${tr('الفاتورة', 'Invoice')}</h2><span class="tag">${count}</span></div>
      <div class="lines">
        ${cart.length ? cart.map((l, i) => lineRow(app, l, priced[i], i, t, offerNames)) : html`<p class="empty">${tr('اضرب أول صنف أو اختاره من الشمال', 'Scan the first item or pick it')}</p>`}
      </div>
      ${footer(app, t)}
    </section>
    ${cart.length
      ? html`<button class="cartbar" data-a="toCart">${fill(tr('الفاتورة · {n} صنف', 'Invoice · {n} items'), { n: cart.length })}<span class="num">${app.money.format(t.total)}</span></button>`
      : nothing}`;
}
