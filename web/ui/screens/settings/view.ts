// The settings page: a column of cards, each from the part it belongs to.
import { html } from 'lit-html';
import type { Screen } from '../../model.ts';
import { generalActions, generalCard } from './general.ts';
import { networkActions, networkCard } from './network-card.ts';
import { screensActions, screensCard } from './screens-card.ts';
import { approvalsCard, costCentreCard, placesActions, stockMoveCard } from './places-card.ts';
import { ownerActions, ownerCard } from './owner-card.ts';
import { staffActions, staffCard } from './staff-card.ts';
import { startOverActions, startOverCard } from './start-over-card.ts';
import { storageCard } from './storage-card.ts';
import { backupActions, backupCard } from './backup-card.ts';
import { updatesActions, updatesCard } from './updates-card.ts';

export const settingsScreen: Screen = {
  wide: true,
  view: (app) =>
    html`${networkCard(app)}${updatesCard(app)}${ownerCard(app)}${generalCard(app)}${staffCard(app)}${costCentreCard(app)}${approvalsCard(app)}${stockMoveCard(app)}${screensCard(app)}${storageCard(app)}${backupCard(app)}${startOverCard(app)}`,
  actions: { ...networkActions, ...generalActions, ...ownerActions, ...staffActions, ...placesActions, ...screensActions, ...startOverActions, ...updatesActions, ...backupActions },
};
