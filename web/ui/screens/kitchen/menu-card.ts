// The menu: each dish's recipe, which takes its ingredients out of stock when
// it is sold, and its paid add-ons, priced here and nowhere else.
import { html } from 'lit-html';
import type { TemplateResult } from 'lit-html';
import type { ActionTable, App } from '../../model.ts';
import { field } from '../../shell/fields.ts';
import { newOpId } from '../../shell/ids.ts';
import { lang, tr } from '../../shell/lang.ts';
import { storedProduct } from '../../shell/products.ts';
import { unitsText } from '../../shell/units.ts';
import { clearFields } from '../money/amount.ts';
import type { Dish } from './menu.ts';
import { addOnsOf, menuItems, recipeOf } from './menu.ts';
import { dishOf } from './tickets.ts';

function productOptions(app: App): TemplateResult[] {
  return app.model.products.map((p) => html`<option value=${p.sku}>${p.name}</option>`);
}

// Each ingredient's name kept apart, so Arabic names read right in an English line.
function recipeText(app: App, dish: Dish): TemplateResult | string {
  const parts = recipeOf(dish);
  if (parts.length === 0) return tr('من غير وصفة', 'no recipe');
  return html`${parts.map((r, i) => html`${i ? ' + ' : ''}${unitsText(r.qty)} <bdi>${dishOf(app, r.sku)?.name ?? r.sku}</bdi>`)}`;
}

function menuList(app: App): TemplateResult {
  return html`<ul class="menu-list" data-testid="menu-list">
    ${menuItems(app.model.products, lang()).map(
      (d) => html`<li data-testid="menu-row" data-sku=${d.sku}>
        <strong><bdi>${d.name}</bdi></strong> <span class="mute" data-testid="recipe">${recipeText(app, d)}</span>
        ${addOnsOf(d).map((m) => html`<span class="tag"><bdi>${m.name}</bdi> <bdi>${app.money.format(m.price)}</bdi></span>`)}
      </li>`,
    )}
  </ul>`;
}

export function menuCard(app: App): TemplateResult {
  if (app.model.role !== 'admin') return html``;
  return html`<section class="card pad" data-testid="menu-card">
    <h2>${tr('المنيو: الوصفة والإضافات', 'Menu: recipe and add-ons')}</h2>
    <p class="hint">${tr(
      'الوصفة بتخلي كل طبق يسحب مكوّناته من المخزن، فتعرف تكلفة الطبق الحقيقية · سعر الإضافة بيتحدد هنا بس، والكاشير ما يقدرش يغيّره',
      'A recipe makes each dish take its ingredients from stock so you know its true cost · an add-on price is set only here, the cashier cannot change it',
    )}</p>
    <div class="form-grid">
      <label>${tr('الطبق', 'Dish')}<select id="mn-dish">${productOptions(app)}</select></label>
      <label>${tr('مكوّن', 'Ingredient')}<select id="mn-ing"><option value=""></option>${productOptions(app)}</select></label>
      <label>${tr('الكمية في الطبق الواحد', 'Qty in one dish')}<input id="mn-qty" inputmode="decimal" dir="ltr" placeholder="0.15" autocomplete="off" /></label>
    </div>
    <div class="row"><button class="btn2" data-a="mnIng">${tr('ضيف للوصفة', 'Add to the recipe')}</button></div>
    <div class="form-grid">
      <label>${tr('إضافة', 'Add-on')}<input id="mn-mod" placeholder=${tr('جبنة زيادة', 'Extra cheese')} autocomplete="off" /></label>
      <label>${tr('سعرها', 'Its price')}<input id="mn-mod-price" inputmode="decimal" dir="ltr" value="0" autocomplete="off" /></label>
    </div>
    <div class="row"><button class="btn2" data-a="mnMod">${tr('سجّل الإضافة', 'Save the add-on')}</button></div>
    ${menuList(app)}
  </section>`;
}

async function addIngredient(app: App): Promise<void> {
  const dish = storedProduct<Dish>(app, field('mn-dish'));
  const ingredient = field('mn-ing');
  const qty = app.money.parseQuantity(field('mn-qty').trim());
  if (!dish || !ingredient || ingredient === dish.sku || qty === undefined || qty <= 0) {
    return app.refuse(tr('اختار طبق ومكوّن مختلف وكمية', 'Pick a dish, a different ingredient and a qty'));
  }
  const recipe = [...recipeOf(dish).filter((r) => r.sku !== ingredient), { sku: ingredient, qty }];
  if (await app.submit({ type: 'productUpsert', product: { ...dish, recipe } }, tr('الوصفة اتحدّثت', 'Recipe updated'))) clearFields('mn-qty');
}

async function addAddOn(app: App): Promise<void> {
  const name = field('mn-mod').trim();
  if (!name) return app.refuse(tr('اكتب اسم الإضافة', 'Name the add-on'));
  const dish = storedProduct<Dish>(app, field('mn-dish'));
  if (!dish) return app.refuse(tr('اختار الطبق', 'Pick the dish'));
  const price = app.money.parse(field('mn-mod-price').trim()) ?? 0;
  // A price below zero would make every sale of the dish with it refused.
  if (price < 0) return app.refuse(tr('السعر ما ينفعش يبقى بالسالب', 'The price cannot be below zero'));
  const mods = [...addOnsOf(dish), { id: newOpId(), name, price }];
  if (await app.submit({ type: 'productUpsert', product: { ...dish, mods } }, tr('الإضافة اتسجّلت', 'Add-on saved'))) clearFields('mn-mod');
}

export const menuActions: ActionTable = { mnIng: addIngredient, mnMod: addAddOn };
