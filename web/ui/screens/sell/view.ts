// The till: goods (scan box, chips, tiles, held and other devices' sales)
// beside the cart; the sheets over them.
import { html, nothing } from 'lit-html';
import { repeat } from 'lit-html/directives/repeat.js';
import type { TemplateResult } from 'lit-html';
import type { ActionTable, App, Screen } from '../../model.ts';
import { canOpen } from '../../shell/navigation.ts';
import { SECTIONS } from '../../shell/section-table.ts';
import { catalogueCategories } from '../../shell/products.ts';
import { localDay } from '../../shell/ids.ts';
import { fill, tr } from '../../shell/lang.ts';
import { addByCode, addProduct } from './add.ts';
import { SALE_VIDEO, cameraActions } from './camera.ts';
import { canScanVideo } from '../../shell/camera-scan.ts';
import { cartActions } from './cart-actions.ts';
import { cartView } from './cart-view.ts';
import { othersOpen } from './from-network.ts';
import { heldActions, heldData } from './held.ts';
import { infoActions, infoSheet } from './info-sheet.ts';
import type { TillProduct } from './lines.ts';
import { payActions } from './pay.ts';
import { paySheet } from './pay-sheet.ts';
import { promoActions } from './promo.ts';
import { quickActions, quickSheet } from './quick.ts';
import { returnActions } from './till-return.ts';
import { findByName } from './search.ts';
import { sentenceActions, sentenceBox, sentenceEnter } from './sentence.ts';
import { buttonsRow } from '../studio/buttons-row.ts';
import { activeOffers, categoryChips, productTile } from './tiles.ts';

// Tiles drawn at once; typing narrows the rest.
const SHOWN = 60;
const HOUR_MS = 3_600_000;

const query = (app: App): string => String(app.model.local.query ?? '');

function shownProducts(app: App): TillProduct[] {
  const category = app.model.sale.category;
  const found = findByName(app, query(app), category ? app.model.products.length : SHOWN) as TillProduct[];
  return category ? found.filter((p) => p.category === category).slice(0, SHOWN) : found;
}

function grid(app: App): TemplateResult {
  const products = app.model.products;
  if (!products.length) {
    const mayAdd = SECTIONS.get('products') && canOpen(SECTIONS.get('products')!, app.model.role, app.model.settings);
    return html`<div class="card pad empty">
      <p>${tr('مفيش أصناف لسه — بيع بـ«صنف سريع» أو ضيف أصنافك', 'No products yet — sell a quick item or add your products')}</p>
      ${mayAdd ? html`<button class="btn" data-go="products">${tr('ضيف صنف', 'Add a product')}</button>` : nothing}
    </div>`;
  }
  const shown = shownProducts(app);
  if (!shown.length) return html`<p class="hint" data-testid="no-match">${tr('مفيش صنف بالاسم ده — اضرب الباركود أو جرّب اسم تاني', 'No product by that name — scan its barcode or try another name')}</p>`;
  const offers = activeOffers(app);
  const today = localDay();
  // Keyed by product: a tile that stays shown as the typed text narrows the
  // list keeps its nodes, and the browser lays out only the tiles that came.
  return html`<div class="pgrid">${repeat(shown, (p) => p.sku, (p) => productTile(app, p, offers, today))}</div>`;
}

function heldList(app: App): TemplateResult | typeof nothing {
  const drafts = [...app.model.drafts].sort((a, b) => a.at - b.at);
  if (!drafts.length) return nothing;
  const now = Date.now();
  return html`<section class="card pad held" data-testid="held-list">
    <h3>${tr('فواتير معلّقة', 'Held invoices')}</h3>
    ${drafts.map((d) => {
      const held = heldData(d.data);
      const at = new Date(d.at);
      return html`<div class="trow">
        <span>${held.cust || tr('بدون اسم', 'No name')} · ${fill(tr('{n} صنف', '{n} items'), { n: held.cart.length })} ·
          <span class="num">${clock(at)}</span>
          ${now - d.at > HOUR_MS ? html`<span class="tag warnt">${tr('معلّقة من أكتر من ساعة', 'Held over an hour')}</span>` : nothing}</span>
        <span class="row">
          <button class="btn2" data-a="unhold" data-id=${d.id}>${tr('رجّعها', 'Resume')}</button>
          <button class="btn2" data-a="dropHold" data-id=${d.id} aria-label=${tr('امسح', 'Remove')} title=${tr('امسح', 'Remove')}>✕</button>
        </span>
      </div>`;
    })}
  </section>`;
}

const clock = (at: Date): string => `${String(at.getHours()).padStart(2, '0')}:${String(at.getMinutes()).padStart(2, '0')}`;

// The time of day an ISO `at` names, as the till that sent it wrote it.
const atClock = (at: string): string => at.slice(11, 16);

function otherDevices(app: App): TemplateResult | typeof nothing {
  const open = othersOpen(app);
  if (!open.length) return nothing;
  return html`<section class="card pad others" data-testid="open-elsewhere">
    <h3>⚡ ${tr('فواتير مفتوحة على أجهزة تانية', 'Sales open on other devices')}</h3>
    <p class="hint">${tr('لو جهاز الكاشير فصل (كهربا أو عطل) كمّل فاتورته من هنا. مستحيل تتسجّل مرتين', 'If a till went off (power or a fault), finish its sale here. It can never be sealed twice')}</p>
    ${open.map(
      (r) => html`<div class="trow">
        <span><bdi>${r.name || r.device.slice(0, 6)}</bdi> · <bdi>${fill(tr('{n} صنف', '{n} items'), { n: r.lines.length })}</bdi> · <span class="num">${app.money.format(r.total)}</span>
          ${r.customer ? html` · <bdi>${r.customer}</bdi>` : nothing} · <span class="num">${atClock(r.at)}</span></span>
        <button class="btn2" data-a="holdTake" data-op=${r.opId}>${tr('كمّلها هنا', 'Finish it here')}</button>
      </div>`,
    )}
  </section>`;
}

function goods(app: App): TemplateResult {
  return html`<div class="goods">
    ${buttonsRow(app, 'sell')}
    <div class="scanrow">
      <input id="scan" class="scan" placeholder=${tr('اضرب الباركود أو اكتب اسم الصنف', 'Scan a barcode or type a name')}
        aria-label=${tr('اضرب الباركود أو اكتب اسم الصنف', 'Scan a barcode or type a name')} data-input="search" autocomplete="off" enterkeyhint="done" />
      ${canScanVideo() ? html`<button class="btn2 ${app.model.sale.camera ? 'on' : ''}" data-a="cam">${tr('الكاميرا', 'Camera')}</button>` : nothing}
    </div>
    <video id=${SALE_VIDEO} class="camvideo" ?hidden=${!app.model.sale.camera} muted playsinline></video>
    ${sentenceBox(app)}
    ${categoryChips(app, catalogueCategories(app))}
    ${otherDevices(app)}
    ${grid(app)}
    ${heldList(app)}
  </div>`;
}

function sellPage(app: App): TemplateResult {
  return html`<div class="sale">${goods(app)}${cartView(app)}</div>${paySheet(app)}${quickSheet(app)}${infoSheet(app)}`;
}

const goodsActions: ActionTable = {
  add(app, el) {
    if (el.dataset.sku) addProduct(app, el.dataset.sku);
  },
  search(app, el) {
    app.model.local.query = (el as HTMLInputElement).value;
  },
  scanEnter(app, el) {
    const input = el as HTMLInputElement;
    addByCode(app, input.value);
    input.value = '';
    app.model.local.query = '';
  },
  toCart() {
    document.getElementById('cart')?.scrollIntoView({ behavior: 'smooth' });
  },
};

export const sellScreen: Screen = {
  view: sellPage,
  actions: { ...goodsActions, ...cameraActions, ...infoActions, ...cartActions, ...payActions, ...promoActions, ...quickActions, ...heldActions, ...returnActions, ...sentenceActions },
  enter: { scan: 'scanEnter', 'q-price': 'quickAdd', 'q-name': 'quickAdd', 'gc-code': 'gcOn', 'cp-code': 'cpOn', 'pay-cash': 'payConfirm', ...sentenceEnter },
};
