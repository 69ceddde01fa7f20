// A sale said in one sentence: the core reads the items, customer and
// credit; each item goes in through the till's own checks, and the cashier
// still confirms the payment.
import { html } from 'lit-html';
import type { TemplateResult } from 'lit-html';
import type { ActionTable, App } from '../../model.ts';
import { ask } from '../../shell/ask.ts';
import { field } from '../../shell/fields.ts';
import { fill, tr } from '../../shell/lang.ts';
import { listenOnce } from '../../shell/speech.ts';
import { addProduct } from './add.ts';

interface SaleReading {
  credit: boolean;
  customer: string;
  items: { name: string; qty: number; sku: string; times: number }[];
  notFound: string[];
}

const SENTENCE = 'sentence';
const DOT = ' · ';

// What a sentence did, kept so its message is drawn in the current language.
export interface Said {
  added: string[];
  notFound: string[];
  customer: string;
  credit: boolean;
}

export function sentenceToSale(app: App, text: string): Said | undefined {
  const reading = ask<SaleReading | null>(app, 'sentenceToSale', { text }, null);
  if (!reading) return undefined;
  const added: string[] = [];
  for (const item of reading.items) {
    let done = 0;
    while (done < item.times && addProduct(app, item.sku)) done++;
    if (done) added.push(`${item.qty} ${item.name}`);
  }
  if (reading.customer) app.model.sale.customer = reading.customer;
  app.model.section = 'sell';
  return { added, notFound: reading.notFound, customer: reading.customer, credit: reading.credit };
}

function saidText(said: Said): string {
  const parts = [fill(tr('اتحط في الفاتورة: {items}', 'Added: {items}'), { items: said.added.join(DOT) || tr('ولا حاجة', 'nothing') })];
  if (said.notFound.length) parts.push(fill(tr('مش لاقي: {list}', 'not found: {list}'), { list: said.notFound.join(tr('، ', ', ')) }));
  if (said.customer) parts.push(fill(tr('العميل {customer}', 'customer {customer}'), { customer: said.customer }));
  if (said.credit) parts.push(tr('اختار «آجل» في الدفع', 'pick credit when paying'));
  return parts.join(DOT);
}

function said(app: App, text: string): void {
  if (!text.trim()) return;
  const done = sentenceToSale(app, text);
  if (!done) return;
  app.model.sale.said = done;
  app.toast(saidText(done));
}

export function sentenceBox(app: App): TemplateResult {
  return html`<div class="sentence card pad">
    <p class="hint">${tr('قول مثلاً «بعت 3 شاي و2 سكر لأحمد آجل» والفاتورة تتجهّز، وإنت تأكّد الدفع', 'Say e.g. “sold 3 tea and 2 sugar to Ahmed on credit” and the invoice is filled; you confirm the payment')}</p>
    <div class="row">
      <button class="btn2" data-a="voiceSale">🎤 ${tr('اتكلم', 'Speak')}</button>
      <input id=${SENTENCE} placeholder=${tr('أو اكتب الجملة هنا', 'or type the sentence here')} aria-label=${tr('أو اكتب الجملة هنا', 'or type the sentence here')} autocomplete="off" />
      <button class="btn" data-a="voiceType">${tr('نفّذ', 'Go')}</button>
    </div>
    ${app.model.sale.said ? html`<p class="hint" data-testid="said">${saidText(app.model.sale.said)}</p>` : ''}
  </div>`;
}

export const sentenceActions: ActionTable = {
  voiceType(app) {
    said(app, field(SENTENCE));
    const input = document.getElementById(SENTENCE) as HTMLInputElement | null;
    if (input) input.value = '';
  },
  async voiceSale(app) {
    const heard = await listenOnce(app, tr('الجهاز ده ما بيسمعش — اكتب الجملة', 'This device cannot listen — type the sentence'));
    if (heard) said(app, heard);
  },
};

export const sentenceEnter = { [SENTENCE]: 'voiceType' };
