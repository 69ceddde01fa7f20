// The sign-in page's number pad, for touch screens without a keyboard. A key
// types into the focused field, else into the staff code; "✓" signs in.
import { html } from 'lit-html';
import type { TemplateResult } from 'lit-html';
import type { Action, App } from '../../model.ts';
import { loginActions } from './actions.ts';

const KEYS = ['1', '2', '3', '4', '5', '6', '7', '8', '9', '⌫', '0', '✓'];

// Pressing a key must not take the focus away from the field it types into.
const keepFocus = (e: Event) => e.preventDefault();

export function numberPad(): TemplateResult {
  return html`<div class="keypad noprint" data-testid="pad">
    ${KEYS.map((k) => html`<button class=${k === '✓' ? 'ok' : ''} data-a="padKey" data-key=${k} @mousedown=${keepFocus}>${k}</button>`)}
  </div>`;
}

function target(): HTMLInputElement | null {
  const focused = document.activeElement;
  if (focused instanceof HTMLInputElement && focused.type !== 'checkbox') return focused;
  return document.getElementById('scode') as HTMLInputElement | null;
}

export const padKey: Action = async (app: App, el) => {
  const key = el.dataset.key!;
  const field = target();
  if (key === '✓') {
    const signIn =
      field?.id === 'scode' || field?.id === 'spass' ? loginActions.loginStaff : field?.id === 'totp-code' ? loginActions.loginTotp : loginActions.ownerEnter;
    return signIn(app, el);
  }
  if (!field) return;
  field.value = key === '⌫' ? field.value.slice(0, -1) : field.value + key;
  app.model.focus = { id: field.id, value: field.value };
};
