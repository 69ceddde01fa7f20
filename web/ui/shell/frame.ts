// The frame around every section: side bar, top bar with its pills and the
// toolbar, the ledger's warnings, the page, and on phones the bottom bar and
// the "More" sheet.
import { html, nothing } from 'lit-html';
import type { TemplateResult } from 'lit-html';
import type { App } from '../model.ts';
import { icon } from './icons.ts';
import { tr } from './lang.ts';
import type { Section } from './navigation.ts';
import { BOTTOM_KEYS, ROLE_TITLES, canOpen, navigation } from './navigation.ts';
import { toolbar } from './toolbar.ts';
import { ledgerWarnings } from './warnings.ts';

const title = (s: { title: readonly [string, string] }) => tr(s.title[0], s.title[1]);

export function frame(app: App, sections: ReadonlyMap<string, Section>, page: TemplateResult, wide: boolean): TemplateResult {
  const { model } = app;
  const current = sections.get(model.section);
  return html`<div class="frame">
      <aside class="side noprint">
        <button class="mark" data-go="home"><img src="mark.webp" alt="" width="34" height="34" /> <b>Qorvana</b></button>
        ${model.settings.shopName ? html`<div class="shop-name">${model.settings.shopName}</div>` : nothing}
        ${groups(app, sections)}
        <button class="nav out" data-a="signOut">${icon('out')}<span>${tr('خروج', 'Sign out')}</span></button>
      </aside>
      <div class="main-col">
        <header class="top noprint">
          <h1 class="title">${current ? title(current) : ''}</h1>
          ${pills(app)} ${toolbar(app)}
        </header>
        <div class="warnings">${ledgerWarnings(app)}</div>
        <main class="content ${wide ? 'wide-cols' : ''}">${page}</main>
      </div>
      ${bottomBar(app, sections)}
    </div>
    ${model.moreOpen ? moreSheet(app, sections) : nothing}`;
}

function groups(app: App, sections: ReadonlyMap<string, Section>): TemplateResult {
  const { model } = app;
  return html`<nav class="groups">
    ${navigation(sections, model.role, model.settings).map(({ group, sections: shown }) => {
      const open = model.openGroups.has(group.n) || shown.some((s) => s.key === model.section);
      return html`<details class="group" ?open=${open} data-group=${group.n}>
        <summary><span>${tr(group.title[0], group.title[1])}</span><span class="count">${shown.length}</span></summary>
        ${shown.map((s) => navButton(s, model.section, 'nav'))}
      </details>`;
    })}
  </nav>`;
}

function navButton(s: Section, current: string, cls: string): TemplateResult {
  return html`<button class=${cls} data-go=${s.key} aria-current=${s.key === current ? 'page' : 'false'}>
    ${icon(s.icon)}<span>${title(s)}</span>
  </button>`;
}

function pills(app: App): TemplateResult {
  const { model } = app;
  const shiftOpen = app.core.call('drawerState', { drawer: 'CASH:main' });
  const open = shiftOpen.ok && shiftOpen.value === 'open';
  const memory = model.ledger?.store?.kind === 'memory';
  const who = model.user.name || (model.role ? tr(...ROLE_TITLES[model.role]) : '');
  return html`<div class="pills">
    <span class="pill ${open ? 'good' : ''}"><i class="dot"></i>${open ? tr('الوردية مفتوحة', 'Shift open') : tr('بدون وردية', 'No shift')}</span>
    <span class="pill save ${memory ? 'warnt' : 'good'}" data-testid="save">
      ${memory ? tr('مش بيحفظ', 'Not saving') : model.saving ? tr('بيحفظ…', 'Saving…') : tr('محفوظ على الجهاز', 'Saved on device')}
    </span>
    <span class="pill user"><b class="avatar">${[...who][0] ?? ''}</b><span class="uname">${who}</span></span>
  </div>`;
}

function bottomBar(app: App, sections: ReadonlyMap<string, Section>): TemplateResult {
  const { model } = app;
  const shown = BOTTOM_KEYS.map((k) => sections.get(k)!).filter((s) => canOpen(s, model.role, model.settings)).slice(0, 4);
  return html`<nav class="bottom noprint">
    ${shown.map((s) => navButton(s, model.section, 'bnav'))}
    <button class="bnav" data-a="more">${icon('more')}<span>${tr('المزيد', 'More')}</span></button>
  </nav>`;
}

function moreSheet(app: App, sections: ReadonlyMap<string, Section>): TemplateResult {
  return html`<div class="sheet more-sheet" data-a="moreClose">
    <div class="sheet-panel" role="dialog" aria-label=${tr('المزيد', 'More')}>
      ${groups(app, sections)}
      <button class="nav out" data-a="signOut">${icon('out')}<span>${tr('خروج', 'Sign out')}</span></button>
    </div>
  </div>`;
}
