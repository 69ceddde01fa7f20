// The receipt page's buttons: the picture and text to a chat, and paper.
import type { ActionTable } from '../../model.ts';
import { field } from '../../shell/fields.ts';
import { fill, tr } from '../../shell/lang.ts';
import { sendOnWhatsApp } from '../../shell/whatsapp.ts';
import { receiptPicture } from './picture.ts';
import { receiptText } from './rows.ts';

export const receiptActions: ActionTable = {
  async waReceipt(app) {
    const { model } = app;
    const receipt = model.sale.receipt;
    if (!receipt) return;
    const text = receiptText(receipt, model.products, app.money, model.settings);
    const total = text.rows.find((r) => r.kind === 'total')!.value;
    const values = { shop: text.shop, seq: receipt.event.seq, total, symbol: app.money.symbol() };
    const message = fill(tr('إيصال {shop} · #{seq} · {total} {symbol}', '{shop} receipt · #{seq} · {total} {symbol}'), values);
    const picture = new File([await receiptPicture(text)], `receipt-${receipt.event.seq}.png`, { type: 'image/png' });
    await sendOnWhatsApp(app, { text: message, picture, mobile: field('r-mobile') });
  },
  print: () => window.print(),
};
