// Bank matching: a statement file against the books' bank entries.
import { html } from 'lit-html';
import type { ActionTable, App, Screen } from '../../model.ts';
import { matchFile, matchingCard, saveMatching } from './matching-card.ts';
import { unmatchedCard } from './unmatched-card.ts';

const bankPage = (app: App) => html`${matchingCard(app)}${unmatchedCard(app)}`;

const bankActions: ActionTable = { bankFile: matchFile, bankSave: saveMatching };

export const bankScreen: Screen = { wide: true, view: bankPage, actions: bankActions };
