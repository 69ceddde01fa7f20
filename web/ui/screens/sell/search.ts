// Product search by name in the folded form typed Arabic and English are
// compared in. The catalogue's names are folded in one call to the core and
// kept; a changed catalogue folds only the names it does not already hold.
import type { App, ProductRow } from '../../model.ts';

let kept: { products: ProductRow[]; names: string[] } = { products: [], names: [] };

// Each text folded, in one call; a text holding the separator is folded on its own.
function foldAll(app: App, texts: string[]): string[] {
  if (!texts.length) return [];
  const joined = app.fold(texts.map((t) => t.replaceAll('\n', ' ')).join('\n')).split('\n');
  return joined.length === texts.length ? joined : texts.map((t) => app.fold(t));
}

// A price changed or a product added gives a new catalogue array: names the
// kept one already folded are looked up, not sent to the core again.
export function foldedNames(app: App): string[] {
  const products = app.model.products;
  if (kept.products === products) return kept.names;
  const known = new Map<string, string>();
  kept.products.forEach((p, i) => known.set(p.name, kept.names[i]));
  const missing = [...new Set(products.map((p) => p.name).filter((name) => !known.has(name)))];
  foldAll(app, missing).forEach((folded, i) => known.set(missing[i], folded));
  kept = { products, names: products.map((p) => known.get(p.name)!) };
  return kept.names;
}

// Products whose name holds the typed text, in catalogue order, at most `limit`.
export function findByName(app: App, text: string, limit: number): ProductRow[] {
  const query = app.fold(text);
  const products = app.model.products;
  if (!query) return products.slice(0, limit);
  const names = foldedNames(app);
  const found: ProductRow[] = [];
  for (let i = 0; i < products.length && found.length < limit; i++) if (names[i].includes(query)) found.push(products[i]);
  return found;
}
