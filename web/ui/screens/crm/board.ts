// Leads in five columns by stage; each card moves on to the next stages or
// becomes a price quote at the till.
import { html, nothing } from 'lit-html';
import type { TemplateResult } from 'lit-html';
import type { App } from '../../model.ts';
import { coreList } from '../../shell/ask.ts';
import { localDay } from '../../shell/ids.ts';
import { tr } from '../../shell/lang.ts';

export interface Lead {
  id: string;
  name: string;
  stage: Stage;
  phone?: string;
  value?: number;
  next?: string;
}

export const STAGES = ['new', 'talking', 'quoted', 'won', 'lost'] as const;
export type Stage = (typeof STAGES)[number];

const STAGE_TITLES: Record<Stage, readonly [string, string]> = {
  new: ['جديد', 'New'],
  talking: ['بنتكلم', 'Talking'],
  quoted: ['اتبعتله عرض', 'Quoted'],
  won: ['كسبناه', 'Won'],
  lost: ['خسرناه', 'Lost'],
};

export const leads = (app: App): Lead[] => coreList<Lead>(app, 'leads');

// The first three other stages in column order.
export const movesFrom = (stage: Stage): Stage[] => STAGES.filter((s) => s !== stage).slice(0, 3);

function leadCard(app: App, lead: Lead): TemplateResult {
  const late = lead.next !== undefined && lead.next < localDay();
  return html`<div class="card pad" data-testid="lead" data-id=${lead.id}>
    <strong>${lead.name}</strong>
    ${lead.value ? html`<div>${app.money.cell(lead.value)}</div>` : nothing}
    ${lead.next ? html`<div class=${late ? 'neg' : 'mute'} data-testid="follow-up">${tr('متابعة', 'Follow up')} <bdi dir="ltr">${lead.next}</bdi></div>` : nothing}
    ${lead.phone ? html`<button class="btn2 sm" data-a="leadWa" data-id=${lead.id}>WhatsApp <bdi dir="ltr">${lead.phone}</bdi></button>` : nothing}
    <div class="row">
      ${movesFrom(lead.stage).map((s) => html`<button class="btn2 sm" data-a="leadMove" data-id=${lead.id} data-stage=${s}>${tr(...STAGE_TITLES[s])}</button>`)}
      ${lead.stage === 'won' || lead.stage === 'lost' ? nothing : html`<button class="btn sm" data-a="leadQuote" data-id=${lead.id}>${tr('عرض سعر', 'Quote')}</button>`}
    </div>
  </div>`;
}

export function leadBoard(app: App): TemplateResult {
  const all = leads(app);
  return html`<div class="board" data-testid="lead-board">
    ${STAGES.map((stage) => {
      const inStage = all.filter((l) => l.stage === stage);
      return html`<section class="card pad" data-testid="stage" data-stage=${stage}>
        <h2>${tr(...STAGE_TITLES[stage])} <span class="tag" data-testid="stage-count">${inStage.length}</span></h2>
        ${inStage.map((l) => leadCard(app, l))}
      </section>`;
    })}
  </div>`;
}
