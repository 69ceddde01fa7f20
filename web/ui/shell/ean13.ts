// EAN-13 as a drawing for labels and sheets. bwip-js encodes; this file only
// reads its bars as 95 modules and draws them at fixed geometry, so every
// label prints the same size whatever the screen.
import bwipjs from 'bwip-js/browser';
import { html, svg } from 'lit-html';
import type { TemplateResult } from 'lit-html';

const EAN13 = /^\d{13}$/;
const GUARDS = new Set([0, 1, 2, 45, 46, 47, 48, 49, 92, 93, 94]);

// bwip-js gives bar and space widths, starting with a bar.
function encoded(digits: string): string {
  const [symbol] = bwipjs.raw({ bcid: 'ean13', text: digits }) as { sbs: number[] }[];
  return symbol.sbs.map((width, i) => (i % 2 === 0 ? '1' : '0').repeat(width)).join('');
}

// The check digit is drawn as given, never verified, while bwip-js refuses a
// wrong one: it encodes the first twelve digits, and the given check digit's
// right-hand code is read from a code whose twelfth digit it is (modules 78–84).
export function ean13Modules(code: string): string {
  const body = encoded(code.slice(0, 12));
  const check = encoded(`00000000000${code[12]}`).slice(78, 85);
  return body.slice(0, 85) + check + body.slice(92);
}

export function drawEan13(code: string): TemplateResult {
  if (!EAN13.test(code)) return html`<div class="code" dir="ltr">${code}</div>`;
  const bars = [...ean13Modules(code)].map((m, i) =>
    m === '1' ? svg`<rect x=${i + 6} y="0" width="1" height=${GUARDS.has(i) ? 46 : 40} fill="#000"/>` : null);
  return html`<svg viewBox="0 0 107 54" role="img" aria-label=${code} xmlns="http://www.w3.org/2000/svg">
    <rect width="107" height="54" fill="#fff"/>${bars}
    <text x="53" y="53" font-size="8" font-family="monospace" text-anchor="middle" fill="#000">${code}</text>
  </svg>`;
}
