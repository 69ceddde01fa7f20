// Quick items sold often enough to be worth making products, so their
// stock and real profit can be followed.
import { html, nothing } from 'lit-html';
import type { TemplateResult } from 'lit-html';
import type { ActionTable, App } from '../../model.ts';
import { newOpId } from '../../shell/ids.ts';
import { lang, tr } from '../../shell/lang.ts';

interface Suggestion {
  name: string;
  count: number;
  price: number;
}

// The engine reads every sale line for this: once per state of the ledger.
let asked: { hash?: string; list: Suggestion[] } | undefined;

function suggestions(app: App): Suggestion[] {
  const hash = app.model.ledger?.lastHash;
  if (!asked || asked.hash !== hash) {
    const answer = app.core.call('openItemSuggestions', {});
    asked = { hash, list: answer.ok ? (answer.value as Suggestion[]) : [] };
  }
  return asked.list;
}

function soldText(app: App, s: Suggestion): string {
  const price = app.money.format(s.price);
  return lang() === 'ar' ? `بعت «${s.name}» ${s.count} مرة بـ ${price}` : `Sold "${s.name}" ${s.count} times at ${price}`;
}

export function tidyCard(app: App): TemplateResult | typeof nothing {
  const list = suggestions(app);
  if (!list.length) return nothing;
  return html`<section class="card pad" data-testid="tidy">
    <h3>${tr('رتّب أصنافك', 'Tidy up your products')}</h3>
    <p class="hint">${tr(
      'حاجات بتبيعها كتير كصنف سريع — اعملها أصناف عشان تتابع مخزونها وربحها الحقيقي',
      'Things you often sell as quick items — make them products to track stock and real profit',
    )}</p>
    ${list.map((s, i) => html`<div class="trow"><span>${soldText(app, s)}</span>
      <button class="btn2" data-a="adopt" data-i=${i}>${tr('اعمله صنف', 'Make it a product')}</button></div>`)}
  </section>`;
}

export const tidyActions: ActionTable = {
  async adopt(app, el) {
    const s = suggestions(app)[Number(el.dataset.i)];
    if (!s) return;
    await app.submit(
      { type: 'productUpsert', product: { sku: newOpId(), name: s.name, barcodes: [], price: s.price } },
      tr('اتعمل صنف — اعمل له جرد أو شراء عشان مخزونه يبان', 'Product made — count or buy it so its stock shows'),
    );
  },
};
