// Money and quantity texts, all through the core so the page and every report
// read and write amounts the same way; the currency is the shop's setting.
import { html } from 'lit-html';
import type { TemplateResult } from 'lit-html';
import type { Core } from '../../core/core.ts';
import { lang } from './lang.ts';

export interface Currency {
  code: string;
  arSymbol: string;
  enSymbol: string;
  arName: string;
  enName: string;
  decimals: number;
}

// Past this many money texts the oldest prices are of other days' screens.
const KEPT_TEXTS = 4096;

export class MoneyTexts {
  readonly table: Currency[];
  private code = 'EGP';
  private readonly texts = new Map<string, string>();

  constructor(private readonly core: Core) {
    const answer = core.call('currencies', {});
    this.table = answer.ok ? (answer.value as Currency[]) : [];
  }

  use(code: string): void {
    this.code = code;
  }

  currency(): Currency {
    return this.table.find((c) => c.code === this.code) ?? this.table[0];
  }

  symbol(): string {
    const c = this.currency();
    return lang() === 'ar' ? c.arSymbol : c.enSymbol;
  }

  // A till draws dozens of prices a keystroke, mostly the same ones again,
  // and a text depends on nothing but the amount and the currency.
  format(minor: number): string {
    const key = `${this.code} ${minor}`;
    const known = this.texts.get(key);
    if (known !== undefined) return known;
    const answer = this.core.call('formatMoney', { amount: minor, currency: this.code });
    if (!answer.ok) return String(minor);
    if (this.texts.size >= KEPT_TEXTS) this.texts.clear();
    this.texts.set(key, answer.value as string);
    return answer.value as string;
  }

  // An amount put in a field to be read back: the parser takes no grouping commas.
  typed(minor: number): string {
    return this.format(minor).replace(/,/g, '');
  }

  // Nothing for text that is not an amount.
  parse(text: string): number | undefined {
    const answer = this.core.call('parseMoney', { text, currency: this.code });
    return answer.ok && answer.value !== null ? answer.value : undefined;
  }

  // Thousandths of a unit; nothing for zero or text that is not a quantity.
  parseQuantity(text: string): number | undefined {
    const answer = this.core.call('parseQty', { text });
    return answer.ok && typeof answer.value === 'number' ? answer.value : undefined;
  }

  // A money cell: the number, then the currency's symbol in a small tag.
  cell(minor: number): TemplateResult {
    return html`<span class="money num">${this.format(minor)} <small class="cur">${this.symbol()}</small></span>`;
  }
}
