// The first page, drawn whole from state: what the device's ledger is, and
// one command through the write path. It grows into the shell.
import { html, nothing } from 'lit-html';
import { live } from 'lit-html/directives/live.js';
import type { TemplateResult } from 'lit-html';
import type { StoreKind } from '../store/event-store.ts';
import type { Ledger } from '../ledger/start-up.ts';
import type { Lang, Text } from './texts.ts';
import { T, fill, tr } from './texts.ts';

export interface PageState {
  lang: Lang;
  ledger?: Ledger;
  saving: boolean;
  // What is typed in the capital field, so a redraw keeps it and a stored
  // command clears it.
  amount: string;
  persisted?: boolean;
  notice?: Text;
}

export interface PageActions {
  typeAmount(text: string): void;
  postCapital(): void;
  restoreMirror(): void;
  reload(): void;
  switchLanguage(): void;
}

const KIND_TEXT: Record<StoreKind, Text> = { 'sqlite-opfs': T.kindSqlite, indexeddb: T.kindIndexedDb, memory: T.kindMemory };

export function page(state: PageState, act: PageActions): TemplateResult {
  const t = (text: Text) => tr(state.lang, text);
  const { ledger } = state;
  return html`
    <header>
      <strong>Qorvana</strong>
      ${ledger?.store ? html`<span class="pill" data-testid="save">${t(savePill(state))}</span>` : nothing}
      <button class="lang" @click=${act.switchLanguage}>${t(T.language)}</button>
    </header>
    <main>
      ${!ledger ? html`<p data-testid="opening">${t(T.opening)}</p>` : ledger.busy !== undefined ? busy(t, act) : body(state, ledger, t, act)}
      ${state.notice ? html`<p class="notice" role="status" data-testid="notice">${t(state.notice)}</p>` : nothing}
    </main>
  `;
}

function savePill(state: PageState): Text {
  if (state.ledger?.store?.kind === 'memory') return T.notSaving;
  return state.saving ? T.saving : T.saved;
}

function busy(t: (x: Text) => string, act: PageActions): TemplateResult {
  return html`<section class="card warn" data-testid="busy">
    <p>${t(T.busy)}</p>
    <button @click=${act.reload}>${t(T.tryAgain)}</button>
  </section>`;
}

function body(state: PageState, ledger: Ledger, t: (x: Text) => string, act: PageActions): TemplateResult {
  const kind = ledger.store!.kind;
  return html`
    ${kind === 'memory' ? html`<p class="card warn" data-testid="memory">${t(T.memoryBanner)}</p>` : nothing}
    ${ledger.locked === 'chain' ? html`<p class="card warn" data-testid="chain">${t(T.chainBroken)}</p>` : nothing}
    ${ledger.loss ? lossCard(ledger, t, act) : nothing}
    <section class="card">
      <dl>
        <dt>${t(T.storage)}</dt>
        <dd data-testid="kind" data-kind=${kind}>
          ${t(KIND_TEXT[kind])}
          ${state.persisted === undefined ? nothing : html`<br /><small>${t(state.persisted ? T.promised : T.notPromised)}</small>`}
        </dd>
        <dt>${t(T.events)}</dt><dd data-testid="count">${ledger.count}</dd>
        <dt>${t(T.lastSeal)}</dt><dd data-testid="hash" dir="ltr">${ledger.lastHash ?? '—'}</dd>
      </dl>
    </section>
    <form class="card" @submit=${(e: SubmitEvent) => submitCapital(e, act)}>
      <label>${t(T.amount)}
        <input id="capital-amount" inputmode="decimal" dir="ltr" .value=${live(state.amount)}
          @input=${(e: InputEvent) => act.typeAmount((e.target as HTMLInputElement).value)} />
      </label>
      <button id="capital-post" ?disabled=${state.saving}>${t(T.addCapital)}</button>
    </form>
  `;
}

function lossCard(ledger: Ledger, t: (x: Text) => string, act: PageActions): TemplateResult {
  const loss = ledger.loss!;
  return html`<section class="card warn" data-testid="loss">
    <p>${fill(t(T.lossHeld), { N: loss.held, M: loss.opened })}</p>
    <p>${t(T.lossStopped)}</p>
    ${ledger.toRestore.length
      ? html`<button @click=${act.restoreMirror}>${fill(t(T.restoreMirror), { N: ledger.toRestore.length })}</button>`
      : html`<p>${t(T.restoreElsewhere)}</p>`}
  </section>`;
}

function submitCapital(e: SubmitEvent, act: PageActions): void {
  e.preventDefault();
  act.postCapital();
}
