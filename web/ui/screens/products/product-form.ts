// What the product form's fields become: the record "productUpsert" is
// given. An edit starts from the product the engine holds, so members the
// form does not show (recipe, add-ons, anything a later screen adds) stay.
import type { Pack } from '../sell/lines.ts';
import { tr } from '../../shell/lang.ts';

export interface FormFields {
  name: string;
  codes: string;
  price: string;
  wholesale: string;
  official: string;
  reorder: string;
  expiry: string;
  origin: string;
  category: string;
  note: string;
}

export interface PackFields {
  name: string;
  factor: string;
  code: string;
  price: string;
  wholesale: string;
}

export type Product = Record<string, unknown> & { sku: string; name: string; price: number };

// Minor units of a money text, nothing when unreadable.
export type ReadMoney = (text: string) => number | undefined;

export type Made<T> = { ok: true; value: T } | { ok: false; message: string };

// The members the form owns: cleared on an edit, then set from the fields.
const FORM_MEMBERS = ['name', 'barcodes', 'price', 'official', 'wholesale', 'reorderAt', 'units', 'expiry', 'origin', 'category', 'note'];

const WHOLE = /^\d+$/;

// Several codes may be typed in one field, apart by blanks or commas.
export function codesOf(text: string): string[] {
  return text.split(/[\s,،]+/).filter(Boolean);
}

const packMessage = () => tr('الوحدة: الاسم وعدد القطع (2 أو أكتر) وسعرها', 'Pack: name, pieces (2 or more) and price');
export const pendingPackMessage = () =>
  tr('الوحدة الأكبر: الاسم وعدد القطع (2 أو أكتر) وسعرها مطلوبين', 'Bigger pack: name, pieces (2 or more) and price are required');

export const packTyped = (f: PackFields): boolean => Boolean(f.name.trim() || f.factor.trim());

// A new pack's id: "u" and the time in base 36, made unique among the kept ones.
export function packId(kept: Pack[], now = Date.now()): string {
  let t = now;
  while (kept.some((p) => p.id === `u${t.toString(36)}`)) t++;
  return `u${t.toString(36)}`;
}

export function readPack(f: PackFields, kept: Pack[], money: ReadMoney, message = packMessage()): Made<Pack> {
  const name = f.name.trim();
  const factor = f.factor.trim();
  const price = money(f.price);
  if (!name || !WHOLE.test(factor) || Number(factor) < 2 || price === undefined) return { ok: false, message };
  const pack: Pack = { id: packId(kept), name, factor: Number(factor), price, barcodes: codesOf(f.code) };
  if (f.wholesale.trim()) {
    const wholesale = money(f.wholesale);
    if (wholesale === undefined) return { ok: false, message: checkNumbers() };
    pack.wholesale = wholesale;
  }
  return { ok: true, value: pack };
}

const checkNumbers = () => tr('راجع الأرقام', 'Check the numbers');

// The record to save: the stored product (when editing) with the form's members on top.
export function productFromForm(f: FormFields, packs: Pack[], money: ReadMoney, sku: string, stored?: Record<string, unknown>): Made<Product> {
  const name = f.name.trim();
  const price = money(f.price);
  if (!name || price === undefined) return { ok: false, message: tr('الاسم وسعر البيع مطلوبين', 'Name and sale price are required') };
  const optional = (text: string): number | null | undefined => (text.trim() ? money(text) : null);
  const wholesale = optional(f.wholesale);
  const official = optional(f.official);
  const reorder = f.reorder.trim();
  if (wholesale === undefined || official === undefined || (reorder && !WHOLE.test(reorder))) return { ok: false, message: checkNumbers() };
  const product: Product = { ...(stored ?? {}), sku, name, price };
  for (const member of FORM_MEMBERS) if (member !== 'name' && member !== 'price') delete product[member];
  product.barcodes = codesOf(f.codes);
  product.official = official ?? price;
  if (wholesale !== null) product.wholesale = wholesale;
  if (reorder) product.reorderAt = Number(reorder) * 1000;
  if (packs.length) product.units = packs;
  const texts: [string, string][] = [['expiry', f.expiry], ['origin', f.origin], ['category', f.category], ['note', f.note]];
  for (const [member, text] of texts) if (text.trim()) product[member] = text.trim();
  return { ok: true, value: product };
}
