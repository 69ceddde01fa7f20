// A QR code as a scalable picture: version chosen by the generator, error
// correction M, 4 units a module and a 2-module margin.
import QRCode from 'qrcode';
import { html, svg } from 'lit-html';
import type { TemplateResult } from 'lit-html';

const UNIT = 4;
const MARGIN = 2;

export function drawQr(text: string): TemplateResult {
  const { modules } = QRCode.create(text, { errorCorrectionLevel: 'M' });
  const side = (modules.size + 2 * MARGIN) * UNIT;
  const dark: ReturnType<typeof svg>[] = [];
  for (let r = 0; r < modules.size; r++)
    for (let c = 0; c < modules.size; c++)
      if (modules.data[r * modules.size + c]) dark.push(svg`<rect x=${(c + MARGIN) * UNIT} y=${(r + MARGIN) * UNIT} width=${UNIT} height=${UNIT}/>`);
  return html`<svg viewBox="0 0 ${side} ${side}" role="img" aria-label=${text} xmlns="http://www.w3.org/2000/svg">
    <rect width=${side} height=${side} fill="#fff"/><g fill="#000">${dark}</g></svg>`;
}
