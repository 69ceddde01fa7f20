// The settings page: a column of cards, each from the part it belongs to.
import { html } from 'lit-html';
import type { TemplateResult } from 'lit-html';
import type { App, Screen } from '../../model.ts';
import { tr } from '../../shell/lang.ts';
import { generalActions, generalCard } from './general.ts';
import { screensActions, screensCard } from './screens-card.ts';
import { approvalsCard, costCentreCard, placesActions, stockMoveCard } from './places-card.ts';
import { ownerActions, ownerCard } from './owner-card.ts';
import { staffActions, staffCard } from './staff-card.ts';
import { startOverActions, startOverCard } from './start-over-card.ts';
import { storageCard } from './storage-card.ts';

function versionCard(app: App): TemplateResult {
  return html`<section class="card pad" data-testid="version">
    <h2>${tr('الإصدار والتحديث', 'Version and updates')}</h2>
    <dl><dt>${tr('رقم الإصدار', 'Version')}</dt><dd dir="ltr">${app.version}</dd></dl>
  </section>`;
}

export const settingsScreen: Screen = {
  wide: true,
  view: (app) =>
    html`${versionCard(app)}${ownerCard(app)}${generalCard(app)}${staffCard(app)}${costCentreCard(app)}${approvalsCard(app)}${stockMoveCard(app)}${screensCard(app)}${storageCard(app)}${startOverCard(app)}`,
  actions: { ...generalActions, ...ownerActions, ...staffActions, ...placesActions, ...screensActions, ...startOverActions },
};
