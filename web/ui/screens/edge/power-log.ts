// What power cuts did to open sales on this device, newest first.
import { html, nothing } from 'lit-html';
import type { TemplateResult } from 'lit-html';
import type { App } from '../../model.ts';
import { localMinute } from '../../shell/ids.ts';
import { fill, tr } from '../../shell/lang.ts';
import type { PowerEntry } from '../sell/open-sale.ts';
import { POWER_LOG_KEY } from '../sell/open-sale.ts';

const SHOWN = 30;

function what(e: PowerEntry): string {
  if (e.what === 'took') return fill(tr('فاتورة اتكمّلت هنا من {from}', 'Sale finished here from {from}'), { from: e.from ?? '?' });
  if (e.what === 'restored') return tr('فاتورة رجعت بعد ما الجهاز قفل', 'Sale restored after the device went off');
  return tr('فاتورة اتلغت لأنها اتسجّلت من جهاز تاني وقت الانقطاع', 'Sale cancelled: sealed on another device during the cut');
}

const minute = (iso: string): string => localMinute(new Date(iso));

export function powerLogCard(app: App): TemplateResult | typeof nothing {
  const log = app.kvGet<PowerEntry[]>(POWER_LOG_KEY, []).slice(0, SHOWN);
  if (!log.length) return nothing;
  return html`<section class="card pad" data-testid="power-log">
    <h2>${tr('سجل انقطاع الكهربا', 'Power cut log')}</h2>
    ${log.map((e) => html`<div class="sumrow" data-testid="power-entry"><span class="label"><span dir="ltr">${minute(e.at)}</span> · ${what(e)}</span><b>${app.money.format(e.total)}</b></div>`)}
  </section>`;
}
