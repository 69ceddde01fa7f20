// The active buttons of a page, as a row at its top.
import { html, nothing } from 'lit-html';
import type { TemplateResult } from 'lit-html';
import type { App } from '../../model.ts';
import { activeButtons } from './store.ts';
import type { Place } from './store.ts';

export function buttonsRow(app: App, place: Place): TemplateResult | typeof nothing {
  const buttons = activeButtons(app).filter((b) => b.place === place);
  if (!buttons.length) return nothing;
  return html`<div class="row recipes" data-testid="recipes-${place}">
    ${buttons.map((b) => html`<button class="btn2" data-a="recipeRun" data-id=${b.id}><span aria-hidden="true">${b.icon}</span> <bdi>${b.name}</bdi></button>`)}
  </div>`;
}
