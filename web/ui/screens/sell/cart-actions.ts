// Changing the lines of the open sale. A button names its line by index.
import type { ActionTable, App } from '../../model.ts';
import { callManager } from '../login/index.ts';
import { fill, tr } from '../../shell/lang.ts';
import { NOT_ENOUGH_STOCK, isWholesaleCustomer, stockAllows } from './add.ts';
import { factorOf, lineName, productOf, wholesalePrice } from './lines.ts';
import { shopStock } from '../../shell/products.ts';
import { OPEN_ITEM } from './sale-state.ts';
import type { CartLine } from './sale-state.ts';

function lineAt(app: App, el: HTMLElement): CartLine | undefined {
  return app.model.sale.cart[Number(el.dataset.i)];
}

export const mayChooseWholesale = (app: App): boolean => app.model.role === 'admin' || app.model.settings.cashierWs === true;

// The next discount of a line, or nothing when it needs the manager.
export function nextDiscount(disc: number, isAdmin: boolean, maxDisc: number): number | 'manager' {
  const limit = isAdmin ? 100 : maxDisc;
  if (!isAdmin && disc >= maxDisc) return 'manager';
  const step = limit >= 10 ? 5 : 1;
  return disc >= limit ? 0 : Math.min(limit, disc + step);
}

export const cartActions: ActionTable = {
  inc(app, el) {
    const line = lineAt(app, el);
    if (!line) return;
    if (line.sku !== OPEN_ITEM && !stockAllows(app, line.sku, factorOf(productOf(app, line.sku), line.unit))) return app.refuse(NOT_ENOUGH_STOCK());
    line.qty += 1;
  },
  dec(app, el) {
    const line = lineAt(app, el);
    if (!line) return;
    if (line.qty > 1) {
      line.qty -= 1;
      return;
    }
    const name = lineName(app, line) || tr('صنف سريع', 'Quick item');
    return callManager(app, {
      why: fill(tr('شيل «{name}» من الفاتورة', 'Remove “{name}” from the invoice'), { name }),
      run(app) {
        const cart = app.model.sale.cart;
        const at = cart.indexOf(line);
        if (at >= 0) cart.splice(at, 1);
      },
    });
  },
  disc(app, el) {
    const line = lineAt(app, el);
    if (!line) return;
    const { role, settings } = app.model;
    const next = nextDiscount(line.disc, role === 'admin', settings.maxDisc);
    if (next !== 'manager') {
      line.disc = next;
      return;
    }
    return callManager(app, {
      why: fill(tr('خصم أكبر من {max}% على «{name}»', 'A discount above {max}% on “{name}”'), { max: settings.maxDisc, name: lineName(app, line) }),
      run() {
        line.disc = Math.min(100, line.disc + 5);
      },
    });
  },
  unitCycle(app, el) {
    const line = lineAt(app, el);
    const product = line && productOf(app, line.sku);
    const packs = product?.units ?? [];
    if (!line || !product || packs.length === 0) return;
    const order = [undefined, ...packs.map((p) => p.id)];
    const next = order[(order.indexOf(line.unit) + 1) % order.length];
    const others = app.model.sale.cart.filter((l) => l !== line && l.sku === line.sku);
    const need = others.reduce((sum, l) => sum + l.qty * factorOf(product, l.unit), 0) + line.qty * factorOf(product, next);
    if (need * 1000 > shopStock(app, line.sku)) return app.refuse(NOT_ENOUGH_STOCK());
    line.unit = next;
    if (line.ws && wholesalePrice(product, next) === undefined) line.ws = false;
  },
  wsToggle(app, el) {
    const line = lineAt(app, el);
    if (line && mayChooseWholesale(app)) line.ws = !line.ws;
  },
  cat(app, el) {
    app.model.sale.category = el.dataset.cat ?? '';
  },
  customer(app, el) {
    const sale = app.model.sale;
    sale.customer = (el as HTMLInputElement).value.trim();
    if (!isWholesaleCustomer(app, sale.customer)) return;
    for (const line of sale.cart) if (wholesalePrice(productOf(app, line.sku), line.unit) !== undefined) line.ws = true;
  },
};
