// Barcode labels of one product, printed three to a row.
import { html, nothing } from 'lit-html';
import type { TemplateResult } from 'lit-html';
import type { ActionTable, App } from '../../model.ts';
import { drawEan13 } from '../../shell/ean13.ts';
import { tr } from '../../shell/lang.ts';
import type { TillProduct } from '../sell/lines.ts';

const DEFAULT_COUNT = 24;
const MOST = 200;

export interface LabelFace {
  code: string;
  price: number;
  // The pack the code sells, when it is a pack's.
  pack?: string;
}

// The product's own barcode, else the first of its first pack that has one;
// the price printed is what the till charges for that code.
export function labelFace(p: TillProduct): LabelFace | undefined {
  if (p.barcode) return { code: p.barcode, price: p.price };
  const pack = p.units?.find((u) => u.barcodes?.length);
  return pack ? { code: pack.barcodes![0], price: pack.price, pack: `${pack.name} ×${pack.factor}` } : undefined;
}

// Typed text as a count of labels: whole, 1 to 200.
export function labelCount(text: string): number {
  const n = /^\d+$/.test(text.trim()) ? Number(text.trim()) : DEFAULT_COUNT;
  return Math.min(MOST, Math.max(1, n));
}

const labelled = (app: App): TillProduct | undefined => app.model.productIndex.get(String(app.model.local.labels ?? '')) as TillProduct | undefined;

export const showsLabels = (app: App): boolean => labelled(app) !== undefined;

export function labelsPage(app: App): TemplateResult {
  const p = labelled(app)!;
  const face = labelFace(p)!;
  const typed = String(app.model.local.labelCount ?? DEFAULT_COUNT);
  const count = labelCount(typed);
  const one = html`<div class="label" data-testid="label">
    <b>${p.name}</b>${face.pack ? html`<div>${face.pack}</div>` : nothing}
    <div class="num">${app.money.format(face.price)} ${app.money.symbol()}</div>
    ${drawEan13(face.code)}
  </div>`;
  return html`<section class="card pad noprint">
      <h3>${tr('ملصقات', 'Labels')} · ${p.name}</h3>
      <div class="row">
        <label>${tr('العدد', 'Count')}<input id="lb-count" inputmode="numeric" data-input="labelCount" .value=${typed} /></label>
        <button class="btn" data-a="print">${tr('اطبع', 'Print')}</button>
        <button class="btn2" data-a="labelsClose">${tr('رجوع', 'Back')}</button>
      </div>
    </section>
    <div class="labels" data-testid="labels">${Array.from({ length: count }, () => one)}</div>`;
}

export const labelActions: ActionTable = {
  labels(app, el) {
    const p = app.model.productIndex.get(el.dataset.sku ?? '') as TillProduct | undefined;
    if (!p) return;
    if (!labelFace(p))
      return app.refuse(tr('الصنف ده ملوش باركود — ولّد له كود داخلي من شاشة الأصناف', 'This product has no barcode — make an internal code on the products screen'));
    app.model.local.labels = p.sku;
    app.model.local.labelCount = DEFAULT_COUNT;
    window.scrollTo({ top: 0 });
  },
  labelCount(app, el) {
    app.model.local.labelCount = (el as HTMLInputElement).value;
  },
  labelsClose(app) {
    app.model.local.labels = undefined;
  },
};
