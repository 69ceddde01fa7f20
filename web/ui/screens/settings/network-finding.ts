// Why the captain turned this device or its work away, as the network card says it.
import { html } from 'lit-html';
import type { TemplateResult } from 'lit-html';
import { tr } from '../../shell/lang.ts';

export const finding = (text: string): TemplateResult => html`<p class="finding gold" data-testid="net-refusal">${text}</p>`;

export const refusedFinding = (count: number): TemplateResult =>
  finding(`${count} ${tr('عملية القبطان رفضها (مثلاً المخزون خلص)', 'operations were refused by the captain (for example stock ran out)')}`);
