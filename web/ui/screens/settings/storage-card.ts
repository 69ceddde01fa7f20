// What this device keeps its ledger in, and how much of it there is.
import { html, nothing } from 'lit-html';
import type { TemplateResult } from 'lit-html';
import type { StoreKind } from '../../../store/event-store.ts';
import type { App } from '../../model.ts';
import { tr } from '../../shell/lang.ts';

const KIND: Record<StoreKind, readonly [string, string]> = {
  'sqlite-opfs': ['قاعدة بيانات حقيقية على الجهاز', 'A real database on this device'],
  indexeddb: ['مخزن المتصفح المتين (البديل)', 'The browser durable store (fallback)'],
  memory: ['مش بيتحفظ — المتصفح قافل التخزين', 'Not saving — the browser blocks storage'],
};

export function storageCard(app: App): TemplateResult {
  const { ledger, persisted } = app.model;
  const kind = ledger!.store!.kind;
  return html`<section class="card pad" data-testid="storage">
    <h2>${tr('التخزين على الجهاز ده', 'Storage on this device')}</h2>
    <dl>
      <dt>${tr('نوع التخزين', 'Kind')}</dt>
      <dd data-testid="kind" data-kind=${kind}>${tr(...KIND[kind])}
        ${persisted === undefined ? nothing : html`<br /><small>${persisted
          ? tr('المتصفح وعد ما يمسحش البيانات', 'The browser promised to keep the data')
          : tr('المتصفح لسه ما وعدش إنه ما يمسحش البيانات — ثبّت البرنامج للأمان', 'The browser has not promised to keep the data yet — install the app to be safe')}</small>`}</dd>
      <dt>${tr('عدد العمليات', 'Operations')}</dt><dd data-testid="count" class="num">${ledger!.count}</dd>
      <dt>${tr('آخر ختم', 'Last seal')}</dt><dd data-testid="hash" class="code" dir="ltr">${ledger!.lastHash ?? '—'}</dd>
    </dl>
  </section>`;
}
