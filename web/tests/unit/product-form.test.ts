// The product form's fields as the record the engine is given: checks,
// packs, and an edit that keeps what the form does not show.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { startEmbeddedCore } from '../../core/embedded.ts';
import type { FormFields, PackFields } from '../../ui/screens/products/product-form.ts';
import { codesOf, productFromForm, readPack } from '../../ui/screens/products/product-form.ts';
import { labelCount, labelFace } from '../../ui/screens/products/labels.ts';
import type { TillProduct } from '../../ui/screens/sell/lines.ts';
import { setLang } from '../../ui/shell/lang.ts';
import { MoneyTexts } from '../../ui/shell/money.ts';

setLang('en');
const day = '2026-03-02';

const form = (f: Partial<FormFields>): FormFields => ({
  name: '', codes: '', price: '', wholesale: '', official: '', reorder: '', expiry: '', origin: '', category: '', note: '', ...f,
});
const pack = (f: Partial<PackFields>): PackFields => ({ name: '', factor: '', code: '', price: '', wholesale: '', ...f });

async function moneyOfCore() {
  const core = await startEmbeddedCore();
  const money = new MoneyTexts(core);
  return { core, read: (t: string) => money.parse(t) };
}

test('the form refuses what the engine would, with the message that says what to fix', async () => {
  const { read } = await moneyOfCore();
  const cases: [Partial<FormFields>, string][] = [
    [{ price: '10' }, 'Name and sale price are required'],
    [{ name: 'Tea', price: 'ten' }, 'Name and sale price are required'],
    [{ name: 'Tea', price: '10', wholesale: 'x' }, 'Check the numbers'],
    [{ name: 'Tea', price: '10', official: 'x' }, 'Check the numbers'],
    [{ name: 'Tea', price: '10', reorder: '2.5' }, 'Check the numbers'],
  ];
  for (const [fields, message] of cases) assert.deepEqual(productFromForm(form(fields), [], read, 's'), { ok: false, message }, JSON.stringify(fields));
  const packs: [Partial<PackFields>, boolean][] = [
    [{ name: 'Carton', factor: '1', price: '100' }, false],
    [{ name: 'Carton', factor: '12' }, false],
    [{ name: 'Carton', factor: '2.5', price: '100' }, false],
    [{ factor: '12', price: '100' }, false],
    [{ name: 'Carton', factor: '12', price: '100', wholesale: 'x' }, false],
    [{ name: ' Carton ', factor: '12', price: '100', code: '111 222' }, true],
  ];
  for (const [fields, ok] of packs) assert.equal(readPack(pack(fields), [], read).ok, ok, JSON.stringify(fields));
});

test('a new product: official price defaults to the sale price, reorder level in thousandths, codes apart by blanks or commas', async () => {
  const { read } = await moneyOfCore();
  const carton = readPack(pack({ name: 'Carton', factor: '12', price: '170', code: '6220000000019' }), [], read);
  assert.ok(carton.ok);
  const made = productFromForm(form({ name: ' Tea ', codes: '111, 222', price: '15.50', reorder: '6', expiry: '2027-01-31' }), [carton.value], read, 'tea');
  assert.ok(made.ok);
  assert.deepEqual(made.value, {
    sku: 'tea', name: 'Tea', price: 1550, official: 1550, barcodes: ['111', '222'], reorderAt: 6000, units: [carton.value], expiry: '2027-01-31',
  });
  assert.deepEqual(codesOf(' 1 ,2،3  4 '), ['1', '2', '3', '4']);
});

test('editing the price keeps the recipe, the add-ons and every barcode, and a cleared field drops its member', async () => {
  const { core, read } = await moneyOfCore();
  const stored = {
    sku: 'latte', name: 'Latte', price: 3000, official: 3000, wholesale: 2500, category: 'Drinks',
    barcodes: ['1001', '1002', '1003'],
    mods: [{ id: 'm1', name: 'Oat milk', price: 500 }, { id: 'm2', name: 'Extra shot', price: 700 }],
    recipe: [{ sku: 'milk', qty: 200 }],
  };
  assert.ok(core.call('post', { command: { type: 'productUpsert', opId: 'p1', date: day, product: stored } }).ok);
  const held = core.call('product', { sku: 'latte' });
  assert.ok(held.ok);
  // The fields as the edit draws them, with the price changed and the wholesale price cleared.
  const made = productFromForm(form({ name: 'Latte', codes: '1001 1002 1003', price: '32', category: 'Drinks' }), [], read, 'latte', held.value as Record<string, unknown>);
  assert.ok(made.ok);
  assert.ok(core.call('post', { command: { type: 'productUpsert', opId: 'p2', date: day, product: made.value } }).ok);
  const saved = core.call('product', { sku: 'latte' });
  assert.ok(saved.ok);
  const { wholesale, ...kept } = stored;
  assert.equal(wholesale, 2500);
  assert.deepEqual(saved.value, { ...kept, price: 3200, official: 3200 });
});

test('labels print the product barcode at its price, else its first pack barcode at the pack price, 1 to 200 of them', () => {
  const p = { sku: 's', name: 'n', price: 100, barcode: '', expiry: '', origin: '', official: 1 } as TillProduct;
  assert.equal(labelFace(p), undefined);
  const packs = [{ id: 'a', name: 'A', factor: 2, price: 190, barcodes: [] }, { id: 'b', name: 'B', factor: 6, price: 550, barcodes: ['77'] }];
  assert.deepEqual(labelFace({ ...p, units: packs }), { code: '77', price: 550, pack: 'B ×6' });
  assert.deepEqual(labelFace({ ...p, barcode: '55', units: packs }), { code: '55', price: 100 });
  assert.deepEqual(['0', '1', '24', '500', 'x', ''].map(labelCount), [1, 1, 24, 200, 24, 24]);
});
