// Product search by name in the folded form typed Arabic and English are
// compared in. The catalogue's names are folded once, in one call to the
// core, and kept until the catalogue changes.
import type { App, ProductRow } from '../../model.ts';

const folded = new WeakMap<ProductRow[], string[]>();

function foldedNames(app: App): string[] {
  const products = app.model.products;
  let names = folded.get(products);
  if (!names) {
    // One call for the whole catalogue; a name holding the separator is
    // folded on its own.
    const joined = app.fold(products.map((p) => p.name.replaceAll('\n', ' ')).join('\n')).split('\n');
    names = joined.length === products.length ? joined : products.map((p) => app.fold(p.name));
    folded.set(products, names);
  }
  return names;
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
