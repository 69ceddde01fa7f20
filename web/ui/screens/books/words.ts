// The words of the statements: account and type labels from the core, and
// column heads in accounting terms or in plain words.
import { html, nothing } from 'lit-html';
import type { TemplateResult } from 'lit-html';
import type { App } from '../../model.ts';
import { lang, tr } from '../../shell/lang.ts';
import { ask } from '../../shell/ask.ts';
import type { BooksState } from './state.ts';

export interface AccountInfo {
  code: string;
  number: string;
  known: boolean;
}

export const accountLabel = (app: App, code: string, pro: boolean): string =>
  ask(app, 'accountLabel', { code, pro, language: lang() }, code);

export const typeLabel = (app: App, type: string): string => ask(app, 'typeLabel', { type, language: lang() }, type);

// Number · label in accounting terms, the label alone in plain words.
export const itemName = (app: App, info: AccountInfo, pro: boolean): string =>
  pro ? `${info.number} · ${accountLabel(app, info.code, true)}` : accountLabel(app, info.code, false);

export const debitHead = (s: BooksState): string => (s.pro ? tr('مدين', 'Debit') : tr('داخل', 'In'));
export const creditHead = (s: BooksState): string => (s.pro ? tr('دائن', 'Credit') : tr('خارج', 'Out'));

// A zero amount in a table cell is left blank.
export const cell = (app: App, minor: number, red = false): TemplateResult | typeof nothing =>
  minor ? html`<span class=${red ? 'neg' : ''}>${app.money.cell(minor)}</span>` : nothing;

export function moreButton(shown: number, all: number): TemplateResult | typeof nothing {
  if (all <= shown) return nothing;
  return html`<div class="row"><button class="btn2" data-a="booksMore">${tr(`اعرض أكتر (${all - shown} سطر)`, `Show more (${all - shown} rows)`)}</button></div>`;
}
