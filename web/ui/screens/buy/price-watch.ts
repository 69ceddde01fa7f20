// A cost typed well above what the product cost last time is flagged at once,
// before the invoice is recorded.
import { html, nothing } from 'lit-html';
import type { TemplateResult } from 'lit-html';
import type { App } from '../../model.ts';
import { fill, tr } from '../../shell/lang.ts';
import { factorOf, productOf } from '../sell/lines.ts';
import type { BuyRow } from './purchase.ts';

// Above a tenth more than last time, per piece.
export function riseOf(app: App, row: BuyRow, cost: number): number | undefined {
  const answer = app.core.call('lastUnitCost', { sku: row.sku });
  const last = answer.ok ? (answer.value as number | null) : null;
  if (!last) return undefined;
  const perPack = last * factorOf(productOf(app, row.sku), row.unit || undefined);
  if (cost * 10 <= perPack * 11) return undefined;
  return Math.round(((cost - perPack) * 100) / perPack);
}

export function riseWarning(app: App, row: BuyRow, cost: number | undefined): TemplateResult | typeof nothing {
  const pct = cost === undefined ? undefined : riseOf(app, row, cost);
  if (pct === undefined) return nothing;
  return html`<small class="warnt" data-testid="price-rise">⚠ ${fill(tr('أغلى من آخر مرة بـ {pct}%', '{pct}% above last time'), { pct })}</small>`;
}
