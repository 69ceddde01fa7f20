// The recipe market: buttons that shops of the same trade shared, listed
// and installed through the relay's requests that need no shop key. A
// listed recipe comes from outside: the engine keeps only what a shared
// recipe may hold before it is shown or installed. Sharing goes through
// the shop's own cloud link, which the relay's client brings.
import { html } from 'lit-html';
import type { TemplateResult } from 'lit-html';
import { askRelay } from '../../../relay/keyless.ts';
import type { ActionTable, App } from '../../model.ts';
import { ask } from '../../shell/ask.ts';
import { tr } from '../../shell/lang.ts';
import { RELAY_HOOKS } from '../../shell/relay-hooks.ts';
import { TRADES } from '../start/trades.ts';
import { stepText } from './describe.ts';
import { openDraft } from './editor.ts';
import { activeButtons } from './store.ts';
import type { Button, Place } from './store.ts';

const CLOUD_OFF = () => tr('شغّل السحابة الأول من الإعدادات', 'Turn the cloud on first in Settings');
// A market answer is cut here: the screen lists, it does not page.
const MOST_LISTED = 100;

interface Listed {
  id: string;
  trade: string;
  uses: number;
  button: Button;
}

type Market = { recipes: Listed[] } | { note: string };

const marketOf = (app: App): Market | undefined => app.model.local.market as Market | undefined;

// A trade the program knows by its name; another shop's own word as it came.
function tradeTitle(key: string): string {
  const trade = TRADES.find((t) => t.key === key);
  return trade ? tr(...trade.title) : key;
}

function recipeRow(r: Listed): TemplateResult {
  return html`<li class="mk-recipe" data-testid="mk-recipe">
    <b>${r.button.icon} ${r.button.name}</b>
    <span class="mute">${tradeTitle(r.trade)} · <span dir="ltr">${r.uses}</span> ${tr('تسطيب', 'installs')}</span>
    <p class="mute">${r.button.steps.map(stepText).join(' · ')}</p>
    <button class="btn2 sm" data-a="mkInstall" data-id=${r.id}>${tr('سطّب', 'Install')}</button>
  </li>`;
}

export function marketCard(app: App): TemplateResult {
  const market = marketOf(app);
  return html`<section class="card pad" data-testid="mk">
    <h3>${tr('سوق الوصفات', 'Recipe market')}</h3>
    <button class="btn2" data-a="mkLoad">${tr('اعرض السوق', 'Show the market')}</button>
    ${market && 'note' in market ? html`<p class="warnt" data-testid="mk-note">${market.note}</p>` : ''}
    ${market && 'recipes' in market ? html`<ul class="mk-list">${market.recipes.map(recipeRow)}</ul>` : ''}
  </section>`;
}

const PLACES: readonly Place[] = ['home', 'sell'];

// The listed recipe as this shop's draft: kept to the shared shape, its sale
// lines matched to this shop's products, marked as the market's.
function installed(app: App, recipe: unknown): Button {
  const made = ask<Partial<Button>>(app, 'recipeToInstall', { recipe: recipe && typeof recipe === 'object' ? (recipe as Record<string, unknown>) : {} }, {});
  return {
    id: '',
    name: made.name || tr('زرار من السوق', 'Button from the market'),
    icon: made.icon || '⭐',
    place: PLACES.includes(made.place as Place) ? (made.place as Place) : 'home',
    steps: made.steps ?? [],
    from: 'market',
  };
}

function listed(app: App, answer: Record<string, unknown>): Listed[] {
  const recipes = Array.isArray(answer.recipes) ? answer.recipes : [];
  return recipes
    .filter((r): r is Record<string, unknown> => Boolean(r) && typeof r === 'object' && !Array.isArray(r))
    .slice(0, MOST_LISTED)
    .map((r) => ({ id: String(r.id ?? ''), trade: String(r.trade ?? ''), uses: Math.max(0, Math.trunc(Number(r.uses)) || 0), button: installed(app, r.recipe) }));
}

function say(app: App, note: string, error: boolean): void {
  app.model.local.market = { note } satisfies Market;
  app.toast(note, error);
}

export const marketActions: ActionTable = {
  async mkLoad(app) {
    const answer = await askRelay({ action: 'recipes', trade: String(app.model.settings.trade ?? '') });
    if (!answer) return say(app, tr('السوق مش بيرد دلوقتي', 'The market is not answering now'), true);
    const recipes = listed(app, answer);
    if (!recipes.length) return say(app, tr('لسه مفيش وصفات في السوق — كن أول واحد يشارك', 'No recipes yet — be the first to share'), false);
    app.model.local.market = { recipes } satisfies Market;
  },
  mkInstall(app, el) {
    const market = marketOf(app);
    const chosen = market && 'recipes' in market ? market.recipes.find((r) => r.id === el.dataset.id) : undefined;
    if (!chosen) return;
    openDraft(app, structuredClone(chosen.button));
    // Sent and forgotten: the count of installs is the market's, not ours.
    void askRelay({ action: 'recipeUsed', id: chosen.id });
    app.toast(tr('اتحطّ في المحرّر: كمّل المبالغ وجرّبه واحفظه', 'Loaded in the editor: fill the amounts, try it and save'));
  },
  async mkShare(app, el) {
    const share = RELAY_HOOKS.shareRecipe;
    if (!share) return app.toast(CLOUD_OFF(), true);
    const button = activeButtons(app).find((b) => b.id === el.dataset.id);
    if (!button) return;
    if (!confirm(tr('هيطلع اسم الزرار وخطواته بس، من غير أي مبالغ ولا أكواد أصناف ولا أسامي. توافق؟', 'Only the button name and its steps leave, without any amounts, item codes or names. Agree?'))) return;
    const recipe = ask<{ recipe: object } | null>(app, 'recipeToShare', { button: button as unknown as Record<string, unknown>, kind: String(app.model.settings.trade ?? '') }, null);
    const shared = recipe ? await share(app, String(app.model.settings.trade ?? ''), recipe.recipe) : false;
    app.toast(shared ? tr('اتشارك في السوق ✓ شكراً', 'Shared in the market ✓ thank you') : tr('السحابة مش بترد دلوقتي', 'The cloud is not answering now'), !shared);
  },
};
