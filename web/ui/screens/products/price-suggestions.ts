// After a supplier raises prices: for each product of the latest purchase
// that cost more than in the purchase before it, the sale price that keeps
// the old margin, rounded up to 25 minor units.
import { html, nothing } from 'lit-html';
import type { TemplateResult } from 'lit-html';
import type { SealedEvent } from '../../../core/calls.ts';
import type { ActionTable, App } from '../../model.ts';
import { lang, tr } from '../../shell/lang.ts';

export interface PriceSuggestion {
  sku: string;
  name: string;
  oldCost: number;
  newCost: number;
  price: number;
  suggested: number;
}

const STEP = 25;

interface PurchaseLine {
  sku: string;
  qty: number;
  value: number;
}

// price × new ÷ old, up to the next step: the old margin (price − old) ÷ price
// on the new cost, in whole minor units without a fraction on the way.
export function keepingMargin(oldCost: number, newCost: number, price: number): number {
  if (oldCost <= 0) return price;
  const over = BigInt(newCost) * BigInt(price);
  const per = BigInt(oldCost) * BigInt(STEP);
  return Number((over + per - 1n) / per) * STEP;
}

const linesOf = (e: SealedEvent): PurchaseLine[] =>
  ((e.meta as { purchase?: { lines?: PurchaseLine[] } } | undefined)?.purchase?.lines ?? []).filter((l) => l.qty > 0);

function purchases(app: App): SealedEvent[] {
  const answer = app.core.call('events', {});
  return answer.ok ? answer.value.filter((e) => e.type === 'purchase') : [];
}

// Rounded cost of one base unit of a purchase line.
function unitCost(app: App, l: PurchaseLine): number {
  const answer = app.core.call('mulDivRound', { a: l.value, b: 1000, c: l.qty });
  return answer.ok ? (answer.value as number) : 0;
}

export function suggestionsOf(app: App, bought: SealedEvent[]): PriceSuggestion[] {
  const latest = bought.at(-1);
  if (!latest) return [];
  const found: PriceSuggestion[] = [];
  for (const line of linesOf(latest)) {
    const product = app.model.productIndex.get(line.sku);
    const before = bought.slice(0, -1).reverse().flatMap(linesOf).find((l) => l.sku === line.sku);
    if (!product || !product.price || !before) continue;
    const [oldCost, newCost] = [unitCost(app, before), unitCost(app, line)];
    if (newCost <= oldCost) continue;
    const suggested = keepingMargin(oldCost, newCost, product.price);
    if (suggested > product.price) found.push({ sku: line.sku, name: product.name, oldCost, newCost, price: product.price, suggested });
  }
  return found;
}

// Worked out once for each new purchase, against the prices of that moment,
// and kept until applied or dismissed; the log is read again only when it grew.
const KEY = 'qv.priceSuggest';

interface Kept {
  opId?: string;
  list: PriceSuggestion[];
}

let seenHash: string | undefined;

function current(app: App): PriceSuggestion[] {
  const hash = app.model.ledger?.lastHash;
  const kept = app.kvGet<Kept>(KEY, { list: [] });
  if (hash === seenHash) return kept.list;
  seenHash = hash;
  const bought = purchases(app);
  const opId = bought.at(-1)?.opId;
  if (!opId || opId === kept.opId) return kept.list;
  const fresh = { opId, list: suggestionsOf(app, bought) };
  app.kvSet(KEY, fresh);
  return fresh.list;
}

function drop(app: App, sku?: string): void {
  const kept = app.kvGet<Kept>(KEY, { list: [] });
  app.kvSet(KEY, { ...kept, list: sku ? kept.list.filter((s) => s.sku !== sku) : [] });
}

export function priceSuggestionsCard(app: App): TemplateResult | typeof nothing {
  if (app.model.role !== 'admin') return nothing;
  const list = current(app);
  if (!list.length) return nothing;
  const money = (n: number) => app.money.format(n);
  return html`<section class="card pad" data-testid="price-suggestions">
    <h3>${tr('المورد غلّى أصناف — أسعار مقترحة تحافظ على هامشك', 'The supplier raised prices — suggested prices that keep your margin')}</h3>
    ${list.map((s) => html`<div class="trow" data-testid="price-suggestion"><span><b>${s.name}</b> ·
        ${tr('التكلفة', 'cost')} <span class="num">${money(s.oldCost)} ← ${money(s.newCost)}</span> ·
        ${tr('السعر', 'price')} <span class="num">${money(s.price)} ← ${money(s.suggested)}</span></span>
      <button class="btn2" data-a="guardApply" data-sku=${s.sku}>${tr('طبّق', 'Apply')}</button></div>`)}
    <div class="row"><button class="btn2" data-a="guardSkip">${tr('سيبهم زي ما هم', 'Keep them as they are')}</button></div>
  </section>`;
}

export const priceSuggestionActions: ActionTable = {
  async guardApply(app, el) {
    const s = current(app).find((x) => x.sku === el.dataset.sku);
    if (!s) return;
    const price = app.money.format(s.suggested);
    const said = lang() === 'ar' ? `سعر «${s.name}» بقى ${price}` : `"${s.name}" is now ${price}`;
    if (await app.submit({ type: 'priceChange', sku: s.sku, price: s.suggested }, said)) drop(app, s.sku);
  },
  guardSkip(app) {
    drop(app);
  },
};
