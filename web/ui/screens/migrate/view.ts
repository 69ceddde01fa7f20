// Switching from an old program or from spreadsheets: read a file, check
// what would enter, enter it; the trial run beside the old program; a demo.
import { html } from 'lit-html';
import type { ActionTable, App, Screen } from '../../model.ts';
import { tr } from '../../shell/lang.ts';
import { approveOldData, bridgeCard } from './bridge.ts';
import { checkCard } from './check.ts';
import { enterPlan } from './commit.ts';
import { demoCard, loadDemo } from './demo.ts';
import { ACCEPTED, readAndCheck } from './read.ts';
import { KINDS, migrate } from './state.ts';
import { watchButton, watchFile } from './watch.ts';

const fileCard = (app: App) => html`<section class="card pad" data-testid="mg-form">
  <h2>${tr('التحويل من برنامج قديم أو من Excel', 'Switch from an old program or from Excel')}</h2>
  <label>${tr('اسم البرنامج القديم', 'The old program')}<input id="mg-from" autocomplete="off" /></label>
  <label>${tr('نوع الشيت', 'Sheet kind')}<select id="mg-kind" .value=${migrate.lastKind}>
    <option value="">${tr('اكتشف لوحده', 'Detect it')}</option>
    ${KINDS.map(([key, ar, en]) => html`<option value=${key} ?selected=${key === migrate.lastKind}>${tr(ar, en)}</option>`)}
  </select></label>
  <label>${tr('الملف', 'The file')}<input id="mg-file" type="file" accept=${ACCEPTED} /></label>
  <div class="row gap">
    <button class="btn" data-a="mgRead" data-testid="mg-read" ?disabled=${!!migrate.progress || app.model.saving}>${tr('اقرا وافحص', 'Read and check')}</button>
    ${watchButton()}
  </div>
</section>`;

const migratePage = (app: App) => html`${bridgeCard(app)}${fileCard(app)}${checkCard(app)}${demoCard(app)}`;

const migrateActions: ActionTable = {
  mgRead: readAndCheck,
  mgEnter: enterPlan,
  mgWatch: watchFile,
  mgApprove: approveOldData,
  mgDemo: loadDemo,
};

export const migrateScreen: Screen = { wide: true, view: migratePage, actions: migrateActions };
