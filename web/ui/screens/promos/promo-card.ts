// A coupon or gift card printed to hand over: white like the staff card,
// with its code large and as a QR code.
import { html } from 'lit-html';
import type { TemplateResult } from 'lit-html';
import type { ActionTable, App } from '../../model.ts';
import { tr } from '../../shell/lang.ts';
import { drawQr } from '../../shell/qr.ts';
import { couponValue, coupons } from './coupons.ts';
import { giftCards } from './gift-cards.ts';

const GIFT = 'gift:';

export const showsCard = (app: App): boolean => typeof app.model.local.promoCard === 'string';

function couponFace(app: App, code: string): TemplateResult {
  const c = coupons(app).find((x) => x.code === code);
  if (!c) return html``;
  return html`<h3>${tr('كوبون خصم', 'Discount coupon')} · ${couponValue(app, c)}</h3>
    <div class="code big" dir="ltr">${c.code}</div>
    <div class="qrbox">${drawQr(c.code)}</div>
    <p>${tr('ساري من', 'Valid')} <bdi dir="ltr">${c.from}</bdi> ${tr('لحد', 'to')} <bdi dir="ltr">${c.to}</bdi>${c.minTotal === undefined
      ? ''
      : ` · ${tr('الحد الأدنى', 'Minimum')} ${app.money.format(c.minTotal)}`}</p>`;
}

function giftFace(app: App, code: string): TemplateResult {
  const g = giftCards(app).find((x) => x.code === code);
  if (!g) return html``;
  return html`<h3>${tr('كارت هدية', 'Gift card')} · ${app.money.format(g.balance)}</h3>
    <div class="code big" dir="ltr">${g.code}</div>
    <div class="qrbox">${drawQr(g.code)}</div>
    <p>${tr('بيتصرف على مرة أو أكتر لحد ما رصيده يخلص', 'Spend it once or many times until the balance runs out')}</p>`;
}

export function promoCard(app: App): TemplateResult {
  const shown = String(app.model.local.promoCard);
  return html`<section class="staffcard" data-testid="promo-card">
      <b>${app.model.settings.shopName || 'Qorvana'}</b>
      ${shown.startsWith(GIFT) ? giftFace(app, shown.slice(GIFT.length)) : couponFace(app, shown)}
    </section>
    <div class="row noprint">
      <button class="btn" data-a="print">${tr('اطبعه', 'Print')}</button>
      <button class="btn2" data-a="promoCardClose">${tr('اقفل', 'Close')}</button>
    </div>`;
}

export const promoCardActions: ActionTable = {
  promoCardClose(app) {
    app.model.local.promoCard = undefined;
  },
};
