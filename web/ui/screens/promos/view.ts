// Offers, coupons and gift cards: the price help the till applies by itself,
// or a printed card being handed over.
import { html } from 'lit-html';
import type { Screen } from '../../model.ts';
import { couponActions, couponForm, couponsList } from './coupons.ts';
import { giftActions, giftForm } from './gift-cards.ts';
import { offerForm } from './offer-form.ts';
import { offerActions, offersList } from './offers-list.ts';
import { promoCard, promoCardActions, showsCard } from './promo-card.ts';

export const promosScreen: Screen = {
  view: (app) =>
    showsCard(app) ? promoCard(app) : html`${offerForm(app)}${offersList(app)}${couponForm(app)}${couponsList(app)}${giftForm(app)}`,
  actions: { ...offerActions, ...couponActions, ...giftActions, ...promoCardActions },
};
