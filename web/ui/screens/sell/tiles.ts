// The goods side of the till: category chips and product tiles, with their
// colours, stock badges, offer ribbons and expiry marks.
import { html, nothing } from 'lit-html';
import type { TemplateResult } from 'lit-html';
import { productAvatar } from '../../shell/avatar.ts';
import type { App } from '../../model.ts';
import { localDay } from '../../shell/ids.ts';
import { tr } from '../../shell/lang.ts';
import { shopStock } from '../../shell/products.ts';
import { flashKey } from './add.ts';
import { ask } from './asked.ts';
import type { TillProduct } from './lines.ts';

const COLOURS = ['#1B5CFF', '#22D3EE', '#2DD4BF', '#0EA5E9', '#14B8A6', '#3B82F6', '#22C55E', '#F5B942', '#F59E0B', '#06B6D4'];

export function colourOf(text: string): string {
  let h = 0;
  for (let i = 0; i < text.length; i++) h = (Math.imul(h, 31) + text.charCodeAt(i)) >>> 0;
  return COLOURS[h % COLOURS.length];
}

interface Offer {
  id: string;
  name: string;
  active?: boolean;
  from?: string;
  to?: string;
  sku?: string;
  category?: string;
}

// The offers on today, read once per draw of the grid.
export function activeOffers(app: App, today = localDay()): Offer[] {
  const answer = ask(app, 'offers', {});
  const list = answer.ok ? (answer.value as Offer[]) : [];
  return list.filter((o) => o.active !== false && (!o.from || o.from <= today) && (!o.to || today <= o.to));
}

export function offerOn(offers: Offer[], product: TillProduct): Offer | undefined {
  return offers.find((o) => (o.sku ? o.sku === product.sku : !!product.category && o.category === product.category));
}

const SOON_DAYS = 30;

export function expiryMark(product: TillProduct, today: string): string {
  if (!product.expiry) return '';
  if (product.expiry < today) return 'expired';
  const soon = new Date(`${today}T00:00:00Z`);
  soon.setUTCDate(soon.getUTCDate() + SOON_DAYS);
  return product.expiry <= soon.toISOString().slice(0, 10) ? 'soon' : '';
}

export function categoryChips(app: App, categories: string[]): TemplateResult {
  const chosen = app.model.sale.category;
  const chip = (cat: string, label: string) =>
    html`<button class="chip ${chosen === cat ? 'on' : ''}" data-a="cat" data-cat=${cat} aria-pressed=${chosen === cat ? 'true' : 'false'}>
      ${cat ? html`<span class="dot" style="background:${colourOf(cat)}"></span>` : nothing}${label}
    </button>`;
  return html`<div class="chips" role="group">${chip('', tr('الكل', 'All'))}${categories.map((c) => chip(c, c))}</div>`;
}

export function productTile(app: App, product: TillProduct, offers: Offer[], today: string): TemplateResult {
  const stock = shopStock(app, product.sku);
  const units = stock / 1000;
  const low = product.reorderAt !== undefined && product.reorderAt > 0 && stock <= product.reorderAt;
  const state = [stock <= 0 ? 'out' : low ? 'low' : '', expiryMark(product, today), app.model.sale.flash === flashKey(product.sku) ? 'flash' : '']
    .filter(Boolean)
    .join(' ');
  const offer = offerOn(offers, product);
  const colour = colourOf(product.category || product.name);
  return html`<div class="ptile ${state}" style="--pc:${colour}" data-a="add" data-sku=${product.sku} role="button" tabindex="0" data-testid="tile">
    ${offer ? html`<span class="ribbon">${offer.name}</span>` : nothing}
    ${productAvatar(app, product)}
    <span class="name">${product.name}</span>
    <span class="foot">
      <span class="price num">${app.money.format(product.price)}</span>
      <span class="badge num" title=${tr('في المحل', 'In the shop')}>${units.toLocaleString('en-US')}</span>
      <button class="info" data-a="info" data-sku=${product.sku}>${tr('تفاصيل', 'Details')}</button>
    </span>
  </div>`;
}
