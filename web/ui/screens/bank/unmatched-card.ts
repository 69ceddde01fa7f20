// The bank entries of the books no statement has matched yet, newest last.
import { html } from 'lit-html';
import type { TemplateResult } from 'lit-html';
import type { App } from '../../model.ts';
import { tr } from '../../shell/lang.ts';
import { kindOf } from '../ledger/types.ts';
import { unmatchedEntries } from './bank-calls.ts';

const SHOWN = 20;

export function unmatchedCard(app: App): TemplateResult {
  const { count, entries } = unmatchedEntries(app, SHOWN);
  return html`<section class="card pad" data-testid="bank-unmatched">
    <h2>${tr('حركات بنك لسه ما اتطابقتش', 'Bank entries not matched yet')} <span class="tag" data-testid="unmatched-count">${count}</span></h2>
    ${count
      ? entries.map(
          (e) => html`<div class="trow" data-testid="unmatched-entry"><span>#${e.seq} · <bdi dir="ltr">${e.date}</bdi> · ${kindOf(e.type).name}</span>${app.money.cell(e.net)}</div>`,
        )
      : html`<p class="mute">${tr('كله متطابق', 'All matched')}</p>`}
  </section>`;
}
