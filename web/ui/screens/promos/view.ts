// Offers, coupons and gift cards: the price help the till applies by itself.
import { html } from 'lit-html';
import type { Screen } from '../../model.ts';
import { offerForm } from './offer-form.ts';
import { offerActions, offersList } from './offers-list.ts';

export const promosScreen: Screen = {
  view: (app) => html`${offerForm(app)}${offersList(app)}`,
  actions: { ...offerActions },
};
