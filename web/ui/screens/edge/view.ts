// The owner's number-one tools. A month field at the top drives the cards
// about a month; money cards are the owner's and the accountant's only.
import { html, nothing } from 'lit-html';
import type { TemplateResult } from 'lit-html';
import type { ActionTable, App, Screen } from '../../model.ts';
import { localDay } from '../../shell/ids.ts';
import { tr } from '../../shell/lang.ts';
import { daySummary } from '../today/day.ts';
import { changesCard } from './changes.ts';
import { guarantorActions, guarantorCard } from './certificate.ts';
import { marketActions, marketCard } from './market.ts';
import { chosenMonth, readMonth } from './month.ts';
import { morningActions, morningCard } from './morning.ts';
import { partnerActions, partnersCard } from './partners.ts';
import { powerLogCard } from './power-log.ts';
import { reminderActions, remindersCard } from './reminders.ts';
import { targetCard } from './target.ts';
import { zakatActions, zakatCard } from './zakat.ts';

const seesMoney = (app: App): boolean => app.model.role === 'admin' || app.model.role === 'accountant';

function edgePage(app: App): TemplateResult {
  const today = localDay();
  const money = seesMoney(app);
  return html`
    <section class="card pad span-all" data-testid="edge">
      <label>${tr('الشهر', 'Month')}<input id="edge-month" type="month" dir="ltr" data-a="edgeMonth" .value=${chosenMonth(app)} /></label>
    </section>
    ${guarantorCard(app)}
    ${targetCard(app, today, daySummary(app, today))}
    ${money ? remindersCard(app, today) : nothing}
    ${morningCard(app)}
    ${money ? html`${partnersCard(app)}${zakatCard(app)}${changesCard(app)}` : nothing}
    ${powerLogCard(app)}
    ${money ? marketCard(app) : nothing}
  `;
}

const edgeActions: ActionTable = {
  edgeMonth: (app) => readMonth(app),
  ...guarantorActions,
  ...reminderActions,
  ...morningActions,
  ...partnerActions,
  ...zakatActions,
  ...marketActions,
};

export const edgeScreen: Screen = { view: edgePage, actions: edgeActions, wide: true };
