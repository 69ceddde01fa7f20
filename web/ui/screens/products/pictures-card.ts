// Pictures for the sell screen's tiles, and the way to the barcode sheet.
import { html } from 'lit-html';
import type { TemplateResult } from 'lit-html';
import type { ActionTable, App } from '../../model.ts';
import { productAvatar } from '../../shell/avatar.ts';
import { tr } from '../../shell/lang.ts';
import { keepPicture, shrunkPicture } from '../../shell/pictures.ts';
import { openBarcodeSheet } from './barcode-sheet.ts';
import { shownProducts } from './list.ts';

export function picturesCard(app: App): TemplateResult {
  return html`<section class="card pad" data-testid="pictures">
    <h3>${tr('صور الأصناف وورقة الباركود', 'Product pictures and barcode sheet')}</h3>
    <p class="hint">${tr(
      'حط صورة لكل صنف تظهر في شاشة البيع، واطبع ورقة فيها باركود كل الأصناف تجرّب عليها السكانر أو كاميرا الموبايل',
      'Give each product a picture for the sell screen, and print a sheet of every barcode to try a scanner or the phone camera on',
    )}</p>
    <div class="row"><button class="btn2" data-a="barSheet">${tr('ورقة الباركود', 'Barcode sheet')}</button></div>
    <div class="picture-grid">
      ${shownProducts(app).map((p) => html`<label class="picture-pick" data-testid="picture-pick">
        ${productAvatar(app, p)}<span>${p.name}</span>
        <input type="file" accept="image/*" data-a="productPicture" data-sku=${p.sku} />
      </label>`)}
    </div>
  </section>`;
}

export const pictureActions: ActionTable = {
  async productPicture(app, el) {
    const input = el as HTMLInputElement;
    const file = input.files?.[0];
    const sku = input.dataset.sku;
    input.value = '';
    if (!file || !sku) return;
    const picture = await shrunkPicture(file);
    if (!picture) return app.refuse(tr('الصورة دي مش راضية تتقري', 'That picture could not be read'));
    keepPicture(app, sku, picture);
    app.toast(tr('اتحطّت الصورة ✓', 'Picture saved ✓'));
  },
  barSheet(app) {
    openBarcodeSheet(app);
  },
};
