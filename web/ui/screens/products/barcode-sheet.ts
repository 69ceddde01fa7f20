// The barcode sheet: every product's first barcode on one printable page in
// a window of its own, three to a row, to try a scanner or a phone on.
import { html, render } from 'lit-html';
import type { App } from '../../model.ts';
import { drawEan13 } from '../../shell/ean13.ts';
import { lang, tr } from '../../shell/lang.ts';
import { drawQr } from '../../shell/qr.ts';

const EAN13 = /^\d{13}$/;
const PRINT_AFTER_MS = 400;

const SHEET_STYLE = `
body { font-family: system-ui, sans-serif; margin: 16px; color: #000; background: #fff; }
h1 { font-size: 18px; }
.grid { display: grid; grid-template-columns: repeat(3, 1fr); gap: 10px; }
.box { border: 1px dashed #000; padding: 8px; text-align: center; break-inside: avoid; }
.box b { display: block; font-size: 13px; }
.box svg { display: block; width: 200px; max-width: 100%; height: auto; margin: 6px auto; }
.box .price { font-size: 12px; }
.code { font-family: monospace; }`;

export function openBarcodeSheet(app: App): void {
  const sheet = window.open('', '_blank');
  if (!sheet) return app.refuse(tr('اسمح بالنوافذ عشان الورقة تفتح', 'Allow pop-ups so the sheet opens'));
  const title = tr('باركودات الأصناف', 'Product barcodes');
  const doc = sheet.document;
  doc.documentElement.lang = lang();
  doc.documentElement.dir = 'rtl';
  doc.title = title;
  const style = doc.createElement('style');
  style.textContent = SHEET_STYLE;
  doc.head.append(style);
  const coded = app.model.products.filter((p) => p.barcode);
  render(
    html`<h1>${app.model.settings.shopName || 'Qorvana'} · ${title}</h1>
      <div class="grid">${coded.map((p) => html`<div class="box" data-testid="sheet-box">
        <b>${p.name}</b>${EAN13.test(p.barcode) ? drawEan13(p.barcode) : drawQr(p.barcode)}
        <div class="price">${app.money.format(p.price)}</div>
      </div>`)}</div>`,
    doc.body,
  );
  sheet.setTimeout(() => sheet.print(), PRINT_AFTER_MS);
}
