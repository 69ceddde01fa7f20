// Home deliveries: one attached to a recorded sale, then followed until it
// is delivered or comes back.
import { html } from 'lit-html';
import type { Screen } from '../../model.ts';
import { deliveriesCard, listActions } from './list.ts';
import { newDeliveryActions, newDeliveryCard } from './new-delivery.ts';

export const deliveryScreen: Screen = {
  view: (app) => html`${newDeliveryCard(app)}${deliveriesCard(app)}`,
  actions: { ...newDeliveryActions, ...listActions },
};
