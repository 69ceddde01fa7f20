// After a supplier raises a cost, new sale prices that keep the product's
// margin, for the owner to apply or leave. Kept on the device until decided.
import { html, nothing } from 'lit-html';
import type { TemplateResult } from 'lit-html';
import type { ActionTable, App } from '../../model.ts';
import { fill, tr } from '../../shell/lang.ts';
import { productOf } from '../sell/lines.ts';

export interface Suggestion {
  sku: string;
  name: string;
  oldCost: number;
  newCost: number;
  price: number;
  suggested: number;
}

export const SUGGESTIONS_KEY = 'qv.priceSuggestions';

// Prices go up in steps of this many minor units.
const STEP = 25;

export function lastCosts(app: App, skus: string[]): Map<string, number | null> {
  return new Map(
    skus.map((sku) => {
      const answer = app.core.call('lastUnitCost', { sku });
      return [sku, answer.ok ? (answer.value as number | null) : null];
    }),
  );
}

// The margin kept is (price − old) ÷ price, so the new price is new × price ÷ old,
// rounded up to the step; a price that would not rise is no suggestion.
export function suggestionFor(app: App, sku: string, oldCost: number | null, newCost: number | null): Suggestion | undefined {
  const product = productOf(app, sku);
  if (!product || !product.price || !oldCost || !newCost || newCost <= oldCost) return undefined;
  const step = oldCost * STEP;
  const suggested = Math.floor((newCost * product.price + step - 1) / step) * STEP;
  if (suggested <= product.price) return undefined;
  return { sku, name: product.name, oldCost, newCost, price: product.price, suggested };
}

// Called with the costs as they were before the purchase was recorded.
export function noteSuggestions(app: App, before: Map<string, number | null>): void {
  const after = lastCosts(app, [...before.keys()]);
  const fresh = [...before].map(([sku, old]) => suggestionFor(app, sku, old, after.get(sku) ?? null)).filter((s): s is Suggestion => !!s);
  if (!fresh.length) return;
  const kept = suggestions(app).filter((s) => !fresh.some((f) => f.sku === s.sku));
  app.kvSet(SUGGESTIONS_KEY, [...kept, ...fresh]);
}

const suggestions = (app: App): Suggestion[] => app.kvGet<Suggestion[]>(SUGGESTIONS_KEY, []);

export function suggestionsCard(app: App): TemplateResult | typeof nothing {
  const list = suggestions(app);
  if (app.model.role !== 'admin' || !list.length) return nothing;
  const fmt = (n: number) => app.money.format(n);
  return html`<section class="card pad warn" data-testid="price-suggestions">
    <h2>${tr('المورد غلّى أصناف — أسعار مقترحة تحافظ على هامشك', 'The supplier raised prices — suggested prices that keep your margin')}</h2>
    ${list.map((s) => html`<div class="trow">
      <span><b>${s.name}</b> · ${tr('التكلفة', 'cost')} <span class="num">${fmt(s.oldCost)} ← ${fmt(s.newCost)}</span>
        · ${tr('السعر', 'price')} <span class="num">${fmt(s.price)} ← ${fmt(s.suggested)}</span></span>
      <button class="btn2 sm" data-a="priceApply" data-sku=${s.sku}>${tr('طبّق', 'Apply')}</button>
    </div>`)}
    <div class="row"><button class="btn2" data-a="priceKeep">${tr('سيبهم زي ما هم', 'Keep them as they are')}</button></div>
  </section>`;
}

export const suggestionActions: ActionTable = {
  async priceApply(app, el) {
    const s = suggestions(app).find((x) => x.sku === el.dataset.sku);
    if (!s || app.model.role !== 'admin') return;
    const said = fill(tr('سعر «{name}» بقى {price}', '"{name}" is now {price}'), { name: s.name, price: app.money.format(s.suggested) });
    if (!(await app.submit({ type: 'priceChange', sku: s.sku, price: s.suggested }, said))) return;
    app.kvSet(SUGGESTIONS_KEY, suggestions(app).filter((x) => x.sku !== s.sku));
  },
  priceKeep(app) {
    app.kvRemove(SUGGESTIONS_KEY);
  },
};
