// The catalogue's names folded while the till waits. The first search after
// the ledger opens or the catalogue changes folds every name, and so does
// the first typed sentence in the core (and again once many events came in
// since the last one): in a shop of 20,000 products the cashier would wait
// for both at a keystroke.
import type { App, ProductRow } from '../../model.ts';
import type { Later } from '../../shell/spare-time.ts';
import { whenIdle } from '../../shell/spare-time.ts';
import { foldedNames } from './search.ts';

interface Folded {
  products: ProductRow[];
  count: number;
}

const done = new WeakMap<App, Folded>();
const waiting = new WeakSet<App>();

const nowOf = (app: App): Folded => ({ products: app.model.products, count: app.model.ledger?.count ?? -1 });

// Called after each draw: asks for one idle turn when the catalogue or the
// log changed since the last one.
export function foldAhead(app: App, later: Later = whenIdle): void {
  const last = done.get(app);
  const now = nowOf(app);
  if (waiting.has(app) || (last && last.products === now.products && last.count === now.count)) return;
  waiting.add(app);
  later(() => {
    waiting.delete(app);
    // A write on its way may still be taken back: the next draw asks again.
    if (app.model.saving) return;
    foldedNames(app);
    // An empty sentence reads nothing, but the core folds (or brings up to
    // date) the catalogue it keeps for sentences.
    app.core.call('sentenceToSale', { text: '' });
    done.set(app, nowOf(app));
  });
}
