// Gift cards: a balance bought by a customer or given by the shop, spent at
// the till once or many times; until then the shop owes it.
import { html } from 'lit-html';
import type { TemplateResult } from 'lit-html';
import type { ActionTable, App } from '../../model.ts';
import { field } from '../../shell/fields.ts';
import { fill, tr } from '../../shell/lang.ts';
import { giftCode } from './random-code.ts';

export interface GiftCard {
  code: string;
  balance: number;
  until?: string;
}

export const giftCards = (app: App): GiftCard[] => {
  const answer = app.core.call('giftCards', {});
  return answer.ok ? (answer.value as GiftCard[]) : [];
};

export function giftForm(app: App): TemplateResult {
  const cards = giftCards(app);
  const unspent = cards.reduce((sum, c) => sum + c.balance, 0);
  return html`<section class="card pad" data-testid="gift-cards">
    <h3>${tr('كارت هدية برصيد', 'Gift card with a balance')}</h3>
    <p class="hint">${tr(
      'العميل يشتريه لحد عزيز أو المحل يديه هدية — الرصيد بيتصرف على مرة أو أكتر، ولحد ما يتصرف بيتسجّل فلوس على المحل',
      'Bought for someone or given by the shop — spent once or many times; until then it is money the shop owes',
    )}</p>
    <div class="form-grid">
      <label>${tr('الكود', 'Code')}<input id="gift-code" dir="ltr" placeholder="GC-…" autocomplete="off" /></label>
      <label>${tr('الرصيد', 'Balance')}<input id="gift-amt" inputmode="decimal" /></label>
      <label>${tr('ينتهي في (اختياري)', 'Ends on (optional)')}<input id="gift-until" type="date" /></label>
      <label>${tr('إزاي', 'How')}<select id="gift-how">
        <option value="paid">${tr('العميل دفع تمنه كاش', 'The customer paid cash for it')}</option>
        <option value="free">${tr('هدية من المحل (بتتسجّل دعاية)', 'A gift from the shop (counted as promotion)')}</option>
      </select></label>
    </div>
    <div class="row">
      <button class="btn2" data-a="gcGen">${tr('اعمل كود', 'Generate')}</button>
      <button class="btn" data-a="giftAdd">${tr('اعمل الكارت', 'Make the card')}</button>
    </div>
    ${cards.length
      ? html`<div class="tablewrap figures"><table>
          <thead><tr><th>${tr('الكارت', 'Card')}</th><th class="num">${tr('الباقي فيه', 'Balance left')}</th><th></th></tr></thead>
          <tbody>${cards.map((c) => html`<tr data-testid="gift-row"><td dir="ltr"><b>${c.code}</b></td>
            <td class="num">${app.money.format(c.balance)}${c.until ? html`<bdi>${fill(tr(' · لحد {day}', ' · until {day}'), { day: c.until })}</bdi>` : ''}</td>
            <td><button class="btn2" data-a="couponCard" data-code=${`gift:${c.code}`}>${tr('الكارت', 'Card')}</button></td></tr>`)}</tbody>
        </table></div>
        <p class="hint" data-testid="gift-unspent">${fill(tr('إجمالي كروت لسه ما اتصرفتش: {sum} — ده رصيد على المحل في الميزانية', 'Unspent cards: {sum} — owed by the shop on the balance sheet'), { sum: app.money.format(unspent) })}</p>`
      : ''}
  </section>`;
}

export const giftActions: ActionTable = {
  gcGen() {
    const input = document.getElementById('gift-code') as HTMLInputElement | null;
    if (input) input.value = giftCode();
  },
  async giftAdd(app) {
    const code = field('gift-code').trim().toUpperCase();
    const amount = app.money.parse(field('gift-amt'));
    if (!code || !amount) return app.refuse(tr('اكتب الكود والمبلغ', 'Enter the code and amount'));
    const paid = field('gift-how') !== 'free';
    const until = field('gift-until');
    const sealed = await app.submit(
      { type: 'giftCardIssue', code, amount, ...(until ? { until } : {}), payments: paid ? [{ account: 'CASH:main', amount }] : [] },
      paid ? tr('كارت الهدية اتباع والفلوس دخلت الدرج', 'Gift card sold and the money is in the drawer') : tr('كارت الهدية اتعمل (هدية من المحل)', 'Gift card made (a gift from the shop)'),
    );
    if (sealed) app.model.local.promoCard = `gift:${code}`;
  },
};
