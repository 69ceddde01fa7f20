// A gift card paying part of the sale, and a coupon taking part off it.
import type { ActionTable, App } from '../../model.ts';
import { errorText } from '../../shell/error-texts.ts';
import { field } from '../../shell/fields.ts';
import { localDay } from '../../shell/ids.ts';
import { fill, tr } from '../../shell/lang.ts';
import { preview } from './totals.ts';

interface GiftCard {
  code: string;
  balance: number;
  until?: string;
}

function giftCard(app: App, code: string): GiftCard | undefined {
  const answer = app.core.call('giftCards', {});
  return answer.ok ? (answer.value as GiftCard[]).find((c) => c.code === code) : undefined;
}

export const promoActions: ActionTable = {
  gcOn(app) {
    const code = field('gc-code').trim().toUpperCase();
    const card = giftCard(app, code);
    if (!card) return app.refuse(tr('الكارت ده مش موجود', 'This gift card does not exist'));
    if (card.balance <= 0) return app.refuse(tr('رصيد الكارت ده خلص', 'This card has no balance left'));
    if (card.until && card.until < localDay()) return app.refuse(fill(tr('الكارت انتهى في {date}', 'The card ended on {date}'), { date: card.until }));
    app.model.sale.gift = code;
    app.beep(true);
    app.toast(fill(tr('الكارت فيه {balance}', 'The card holds {balance}'), { balance: app.money.format(card.balance) }));
  },
  gcOff(app) {
    app.model.sale.gift = '';
  },
  cpOn(app) {
    const sale = app.model.sale;
    const code = field('cp-code').trim().toUpperCase();
    if (!code) return app.refuse(tr('اكتب الكود', 'Enter the code'));
    const net = preview(app, { ...sale, coupon: '' }, false)?.net ?? 0;
    const answer = app.core.call('couponQuote', { code, total: net, day: localDay(), ...(sale.customer ? { customer: sale.customer } : {}) });
    const quote = answer.ok ? (answer.value as { amount?: number; error?: string }) : { error: answer.error.code };
    if (quote.amount === undefined) return app.refuse(errorText(quote.error ?? 'COUPON_NOT_FOUND'));
    sale.coupon = code;
    app.beep(true);
    app.toast(fill(tr('الكوبون اتطبّق: −{amount}', 'Coupon applied: −{amount}'), { amount: app.money.format(quote.amount) }));
  },
  cpOff(app) {
    app.model.sale.coupon = '';
  },
};
