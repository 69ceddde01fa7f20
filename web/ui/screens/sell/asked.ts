// The till asks the core the same questions many times a draw and again on
// every keystroke: the cart's prices and its preview for the cart, the hold
// record and the payment sheet; today's offers for the grid and the cart;
// the customers for the list. An answer stands until the ledger takes or
// loses an event (or is replaced), so each question crosses into the core
// once per change of the books.
import type { Answer, ArgsOf, ResultOf } from '../../../core/calls.ts';
import type { App } from '../../model.ts';

// Calls whose answer depends only on their arguments and the books.
type Asked = 'tillLines' | 'previewSale' | 'offers' | 'customers' | 'giftBalance';

// A cart's questions are few; past this many the answers are of carts gone.
const KEPT = 64;

const answers = new Map<string, Answer<unknown>>();
let books: { ledger: unknown; count: number; saving: boolean } = { ledger: undefined, count: -1, saving: false };

export function ask<N extends Asked>(app: App, name: N, args: ArgsOf<N>): Answer<ResultOf<N>> {
  const ledger = app.model.ledger;
  const count = ledger?.count ?? -1;
  // While a write is on its way the core may hold events the store has not
  // taken yet (and may drop again): nothing asked then outlives it.
  const saving = app.model.saving;
  if (books.ledger !== ledger || books.count !== count || books.saving !== saving || answers.size >= KEPT) {
    answers.clear();
    books = { ledger, count, saving };
  }
  const key = name + JSON.stringify(args);
  let answer = answers.get(key) as Answer<ResultOf<N>> | undefined;
  if (!answer) {
    answer = (app.core.call as (n: N, a: ArgsOf<N>) => Answer<ResultOf<N>>)(name, args);
    answers.set(key, answer);
  }
  return answer;
}
