// The demo shop: four sheets made by the core, planned and entered like any
// file the owner brings, so the demo walks the same path as a real import.
import { html, nothing } from 'lit-html';
import type { TemplateResult } from 'lit-html';
import type { App } from '../../model.ts';
import { localDay } from '../../shell/ids.ts';
import { fill, tr } from '../../shell/lang.ts';
import { commitImport } from './commit.ts';
import { planTable } from './read.ts';
import { migrate } from './state.ts';
import type { ImportTable } from '../../../import/read-table.ts';

const soldAnything = (app: App): boolean => {
  const answer = app.core.call('logHasType', { type: 'sale' });
  return !answer.ok || answer.value === true;
};

// Not while an import is posted: each turn's draw would search a log that
// grows under it, and the button waits for the import anyway.
export function demoCard(app: App): TemplateResult | typeof nothing {
  if (migrate.progress || soldAnything(app)) return nothing;
  return html`<section class="card pad" data-testid="mg-demo">
    <h2>${tr('عايز تجرّب الأول؟', 'Want to try first?')}</h2>
    <p>${tr(
      'حمّل محل تجريبي كامل: 18 صنف و6 عملاء و4 موردين و90 يوم بيع وشراء ومصاريف — وبعدها جرّب الجرد والميزانية والتقارير',
      'Load a full demo shop: 18 items, 6 customers, 4 suppliers and 90 days of sales, purchases and expenses — then try counts, the balance sheet and reports',
    )}</p>
    <button class="btn2" data-a="mgDemo">${tr('حمّل المحل التجريبي', 'Load the demo shop')}</button>
    <p class="mute">${tr('لما تخلص امسحه من «الإعدادات ← امسح كل البيانات»', 'When done, clear it from Settings ← Wipe all data')}</p>
  </section>`;
}

export async function loadDemo(app: App): Promise<void> {
  if (!window.confirm(tr('هيتحمّل محل تجريبي في الدفتر ده. كمّل؟', 'A demo shop will be loaded into this ledger. Continue?'))) return;
  const today = localDay();
  const answer = app.core.call('demoShop', { today });
  if (!answer.ok) return app.refuse(answer.error.message);
  const shop = answer.value as Record<'products' | 'customers' | 'suppliers' | 'moves', ImportTable>;
  let posted = 0;
  for (const sheet of ['products', 'customers', 'suppliers', 'moves'] as const) {
    const result = await commitImport(app, planTable(app, shop[sheet], ''));
    if (!result) return;
    posted += result.posted;
  }
  app.model.settings.demo = true;
  app.model.settings.bridge = { from: tr('محل تجريبي', 'Demo shop'), since: today };
  app.saveSettings();
  app.toast(fill(tr('اتحمّل {n} عملية — جرّب براحتك', '{n} operations loaded — explore freely'), { n: posted }));
  app.model.local = {};
  app.model.section = 'home';
}
