// Line icons on a 24 by 24 grid in the current text colour.
import { svg } from 'lit-html';
import type { SVGTemplateResult } from 'lit-html';

export type IconName =
  | 'home' | 'sell' | 'buy' | 'money' | 'products' | 'scan' | 'bolt' | 'brain' | 'funnel' | 'repeat' | 'building'
  | 'users' | 'bank' | 'today' | 'reports' | 'books' | 'ledger' | 'setup' | 'info' | 'help' | 'out' | 'sun'
  | 'moon' | 'cam' | 'pause' | 'card' | 'credit' | 'wallet' | 'check' | 'alert' | 'more' | 'disk' | 'pay'
  | 'back' | 'expand';

export function icon(name: IconName, size = 20): SVGTemplateResult {
  return svg`<svg class="icon" data-icon=${name} width=${size} height=${size} viewBox="0 0 24 24" fill="none"
    stroke="currentColor" stroke-width="1.9" stroke-linecap="round" stroke-linejoin="round" aria-hidden="true"><circle cx="12" cy="12" r="8"/></svg>`;
}
