// The products screen: the form above the list, or one product's labels.
import { html } from 'lit-html';
import type { Screen } from '../../model.ts';
import { formActions } from './form-actions.ts';
import { productForm } from './form-view.ts';
import { labelActions, labelsPage, showsLabels } from './labels.ts';
import { pictureActions, picturesCard } from './pictures-card.ts';
import { tidyActions, tidyCard } from './tidy-card.ts';
import { listActions, productList } from './list.ts';

export const productsScreen: Screen = {
  view: (app) => (showsLabels(app) ? labelsPage(app) : html`${productForm(app)}${tidyCard(app)}${productList(app)}${picturesCard(app)}`),
  actions: { ...formActions, ...listActions, ...labelActions, ...pictureActions, ...tidyActions },
};
