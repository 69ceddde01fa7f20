// Counting a shelf from photos of it: every barcode read adds its pack's
// pieces to the product's count; codes no product owns are told apart.
import { html } from 'lit-html';
import type { TemplateResult } from 'lit-html';
import type { ActionTable, App, ProductRow } from '../../model.ts';
import { readPhotoCodes } from '../../shell/barcode-reader.ts';
import { fill, lang, tr } from '../../shell/lang.ts';
import type { Pack } from '../sell/lines.ts';
import type { CountNow } from './count-state.ts';
import { countNow, keepCount } from './count-state.ts';
import { countedQty, syncTyped } from './counting.ts';

export interface ShelfTally {
  // Pieces by sku, in the order first seen.
  pieces: Map<string, number>;
  unknown: string[];
}

type Coded = Pick<ProductRow, 'sku'> & { barcodes?: string[]; units?: Pack[] };

export function tallyCodes(codes: string[], products: Coded[]): ShelfTally {
  const owner = new Map<string, { sku: string; factor: number }>();
  for (const p of products) {
    for (const code of p.barcodes ?? []) owner.set(code, { sku: p.sku, factor: 1 });
    for (const u of p.units ?? []) for (const code of u.barcodes ?? []) owner.set(code, { sku: p.sku, factor: u.factor });
  }
  const pieces = new Map<string, number>();
  const unknown: string[] = [];
  for (const code of codes) {
    const found = owner.get(code);
    if (found) pieces.set(found.sku, (pieces.get(found.sku) ?? 0) + found.factor);
    else unknown.push(code);
  }
  return { pieces, unknown };
}

// The tallies added to what is typed; products not in the count join at its end.
export function addTally(count: CountNow, pieces: Map<string, number>, typed: (text: string) => number): CountNow {
  const vals = { ...count.vals };
  const skus = [...count.skus];
  for (const [sku, n] of pieces) {
    if (!skus.includes(sku)) skus.push(sku);
    vals[sku] = String((typed(vals[sku] ?? '') + n * 1000) / 1000);
  }
  return { ...count, skus, vals };
}

export function shelfPhotoCard(): TemplateResult {
  return html`<section class="card pad" data-testid="shelf-photos">
    <h3>${tr('عدّ الرف بالكاميرا', 'Count a shelf by camera')}</h3>
    <p class="hint">${tr(
      'صوّر الرف والباركودات باينة، والبرنامج يعدّ كل باركود في الصورة ويزوّده على العدّ هنا. صورة واحدة لكل رف عشان مايتعدّش مرتين. كل ده على جهازك ومن غير نت',
      'Photograph the shelf with the barcodes showing; every barcode in the picture is counted and added to this count. One photo per shelf so nothing is counted twice. All on this device, offline',
    )}</p>
    <label class="btn2 file-pick">${tr('صوّر أو اختار صور', 'Take or pick photos')}
      <input id="cnt-photos" type="file" accept="image/*" multiple data-a="countShelfPhotos" /></label>
  </section>`;
}

function saying(app: App, tally: ShelfTally): string {
  const names = [...tally.pieces].map(([sku, n]) => `${app.model.productIndex.get(sku)?.name ?? sku} ${n}`);
  let text = fill(tr('اتعدّ من الصور: {list}', 'Counted from the photos: {list}'), { list: names.length ? names.join(' · ') : tr('ولا صنف', 'nothing') });
  if (tally.unknown.length) text += ` · ${tr('باركود مش متسجّل:', 'unknown barcodes:')} ${tally.unknown.join(lang() === 'ar' ? '، ' : ', ')}`;
  return text;
}

export const shelfActions: ActionTable = {
  async countShelfPhotos(app, el) {
    const input = el as HTMLInputElement;
    const photos = [...(input.files ?? [])];
    input.value = '';
    const count = countNow(app);
    if (!count || !photos.length) return;
    let codes: string[];
    try {
      codes = (await Promise.all(photos.map(readPhotoCodes))).flat();
    } catch {
      return app.refuse(tr('ماقدرناش نقرا الصور', 'Could not read the photos'));
    }
    if (!codes.length)
      return app.refuse(tr('ماقريناش أي باركود: قرّب الكاميرا وخلّي الباركودات باينة ومن غير لمعة', 'No barcode was read: move closer, with the barcodes facing the camera and no glare'));
    const tally = tallyCodes(codes, app.model.products as Coded[]);
    const counted = addTally(syncTyped(count), tally.pieces, (text) => countedQty(app, text));
    keepCount(app, counted);
    // Fields already drawn keep what was typed in them; the new sums go in by hand.
    counted.skus.forEach((sku, i) => {
      const field = document.getElementById(`cnt-${i}`) as HTMLInputElement | null;
      if (field) field.value = counted.vals[sku] ?? '';
    });
    app.toast(saying(app, tally));
  },
};
