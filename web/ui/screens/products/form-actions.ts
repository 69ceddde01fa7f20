// Saving, editing and the packs of the product form. Every change is one
// "productUpsert" through the write gate; the engine checks the record.
import type { ActionTable, App } from '../../model.ts';
import { field } from '../../shell/fields.ts';
import { newOpId } from '../../shell/ids.ts';
import { tr } from '../../shell/lang.ts';
import { storedProduct } from '../../shell/products.ts';
import type { Pack } from '../sell/lines.ts';
import { editState, resetForm } from './edit-state.ts';
import type { FormFields, PackFields } from './product-form.ts';
import { packTyped, pendingPackMessage, productFromForm, readPack } from './product-form.ts';

const PACK_IDS: Record<keyof PackFields, string> = { name: 'u-name', factor: 'u-factor', code: 'u-code', price: 'u-price', wholesale: 'u-whole' };

function formFields(): FormFields {
  return {
    name: field('p-name'),
    codes: field('p-code'),
    price: field('p-price'),
    wholesale: field('p-whole'),
    official: field('p-official'),
    reorder: field('p-reorder'),
    expiry: field('p-expiry'),
    origin: field('p-origin'),
    category: field('p-cat'),
    note: field('p-note'),
  };
}

const packFields = (): PackFields =>
  Object.fromEntries(Object.entries(PACK_IDS).map(([key, id]) => [key, field(id)])) as unknown as PackFields;

function clearPackFields(): void {
  for (const id of Object.values(PACK_IDS)) {
    const input = document.getElementById(id) as HTMLInputElement | null;
    if (input) input.value = '';
  }
}

const readMoney = (app: App) => (text: string) => app.money.parse(text);

export const formActions: ActionTable = {
  async addProduct(app) {
    const state = editState(app);
    let packs: Pack[] = state.packs;
    const typed = packFields();
    if (packTyped(typed)) {
      const pack = readPack(typed, packs, readMoney(app), pendingPackMessage());
      if (!pack.ok) return app.refuse(pack.message);
      packs = [...packs, pack.value];
    }
    const sku = state.sku ?? newOpId();
    const stored = state.sku ? storedProduct(app, state.sku) : undefined;
    const made = productFromForm(formFields(), packs, readMoney(app), sku, stored);
    if (!made.ok) return app.refuse(made.message);
    const message = state.sku
      ? tr('الصنف اتعدّل — والتعديل مختوم في الدفتر', 'Product updated — the change is sealed in the ledger')
      : tr('الصنف اتضاف', 'Product added');
    const sealed = await app.submit({ type: 'productUpsert', product: made.value }, message);
    if (sealed) resetForm(app);
  },
  editProduct(app, el) {
    const sku = el.dataset.sku;
    const stored = sku ? storedProduct(app, sku) : undefined;
    if (!sku || !stored) return;
    const state = editState(app);
    state.sku = sku;
    state.packs = ((stored.units as Pack[] | undefined) ?? []).map((p) => ({ ...p }));
    state.generation++;
    window.scrollTo({ top: 0 });
  },
  editCancel(app) {
    resetForm(app);
  },
  unitKeep(app) {
    const state = editState(app);
    const pack = readPack(packFields(), state.packs, readMoney(app));
    if (!pack.ok) return app.refuse(pack.message);
    state.packs = [...state.packs, pack.value];
    clearPackFields();
  },
  unitDrop(app, el) {
    const state = editState(app);
    state.packs = state.packs.filter((p) => p.id !== el.dataset.id);
  },
  genCode(app) {
    const answer = app.core.call('nextInternalBarcode', {});
    const input = document.getElementById('p-code') as HTMLInputElement | null;
    if (answer.ok && input) input.value = answer.value as string;
  },
};
