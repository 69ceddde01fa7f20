// Fixed assets: bought, worn month by month, and sold or scrapped.
import { html } from 'lit-html';
import type { ActionTable, App, Screen } from '../../model.ts';
import { buyCard, recordAsset } from './buy-card.ts';
import { assetList, depreciationCard, disposeAsset, postDepreciation } from './list.ts';

const assetsPage = (app: App) => html`${buyCard()}${depreciationCard()}${assetList(app)}`;

const assetsActions: ActionTable = {
  assetGo: recordAsset,
  deprGo: postDepreciation,
  assetSell: (app, el) => disposeAsset(app, el.dataset.id),
};

export const assetsScreen: Screen = { wide: true, view: assetsPage, actions: assetsActions };
