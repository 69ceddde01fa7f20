// The till's search by name over folded names, and the folding done ahead
// in idle time: what crosses into the core, and what is found.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { startEmbeddedCore } from '../../core/embedded.ts';
import type { App, ProductRow } from '../../ui/model.ts';
import { foldAhead } from '../../ui/screens/sell/fold-ahead.ts';
import { findByName } from '../../ui/screens/sell/search.ts';

const row = (sku: string, name: string, price = 1500): ProductRow => ({ sku, name, price, barcode: '', expiry: '', origin: '', official: price });

// A till over the real core that notes each call it makes and the texts it folds.
async function till(products: ProductRow[]) {
  const core = await startEmbeddedCore();
  const calls: string[] = [];
  const folded: string[] = [];
  const counted = {
    call: (name: string, args: { text?: string }) => {
      calls.push(name);
      if (name === 'foldText') folded.push(...String(args.text).split('\n'));
      return core.call(name as never, args as never);
    },
  };
  const model = { products, ledger: { count: 1 }, saving: false };
  const app = {
    model,
    core: counted,
    fold: (text: string) => {
      const answer = counted.call('foldText', { text });
      return answer.ok ? (answer.value as string) : text;
    },
  } as unknown as App;
  return { app, model, calls, folded };
}

const skus = (found: ProductRow[]) => found.map((p) => p.sku);

test('a changed catalogue folds only the names it has not folded, and finds by the new ones', async () => {
  const { app, model, folded } = await till([row('a', 'أرز الضحى'), row('b', 'شاي العروسة'), row('c', 'Rice Basmati'), row('d', 'أرز مصري')]);
  assert.deepEqual(skus(findByName(app, 'ارز', 10)), ['a', 'd']);
  // A new price: a new array with the same names.
  model.products = model.products.map((p) => (p.sku === 'b' ? { ...p, price: 1700 } : p));
  folded.length = 0;
  assert.deepEqual(skus(findByName(app, 'الضحي', 10)), ['a']);
  assert.deepEqual(folded, ['الضحي']);
  // A renamed product and a new one, placed before the others.
  model.products = [row('e', 'سكر الأسرة'), ...model.products.map((p) => (p.sku === 'd' ? { ...p, name: 'مكرونة ريجينا' } : p))];
  folded.length = 0;
  const cases: [string, string[]][] = [
    ['ارز', ['a']],
    ['مكرونه', ['d']],
    ['سكر', ['e']],
    ['RICE', ['c']],
    ['عروسه', ['b']],
    ['', ['e', 'a', 'b']],
  ];
  for (const [typed, found] of cases) assert.deepEqual(skus(findByName(app, typed, 3)), found, typed);
  const catalogueFolds = folded.filter((text) => !cases.some(([typed]) => typed === text));
  assert.deepEqual(catalogueFolds.sort(), ['سكر الأسرة', 'مكرونة ريجينا'].sort());
});

test('idle time folds the catalogue for the search and the sentences once per change of the catalogue or the log', async () => {
  const { app, model, calls, folded } = await till([row('a', 'شاي ليبتون'), row('b', 'سكر')]);
  const turns: (() => void)[] = [];
  const later = (task: () => void) => turns.push(task);
  const idle = () => turns.splice(0).forEach((task) => task());
  const sentences = () => calls.filter((c) => c === 'sentenceToSale').length;

  foldAhead(app, later);
  foldAhead(app, later);
  assert.equal(turns.length, 1, 'draws before the idle turn ask for one turn');
  idle();
  assert.equal(sentences(), 1);
  assert.deepEqual(folded.sort(), ['سكر', 'شاي ليبتون'].sort());

  folded.length = 0;
  assert.deepEqual(skus(findByName(app, 'ليبتون', 5)), ['a']);
  assert.deepEqual(folded, ['ليبتون'], 'the search folds only what was typed');

  foldAhead(app, later);
  assert.equal(turns.length, 0, 'nothing changed, nothing asked');

  // A write on its way: the turn waits for the draw after it.
  model.ledger.count = 2;
  model.saving = true;
  foldAhead(app, later);
  idle();
  assert.equal(sentences(), 1);
  model.saving = false;
  foldAhead(app, later);
  idle();
  assert.equal(sentences(), 2);

  model.products = [...model.products, row('c', 'زيت عباد')];
  folded.length = 0;
  foldAhead(app, later);
  idle();
  assert.deepEqual(folded, ['زيت عباد']);
  assert.equal(sentences(), 3);
});
