// Running a saved button: steps in order, money steps through the write
// gate after one question, and a refusal stops the button where it is.
import type { App } from '../../model.ts';
import { ask } from '../../shell/ask.ts';
import { localDay } from '../../shell/ids.ts';
import { fill, tr } from '../../shell/lang.ts';
import { canOpen } from '../../shell/navigation.ts';
import { SECTIONS } from '../../shell/section-table.ts';
import { currencyCode } from '../../shell/settings.ts';
import { openLink, waLink } from '../../shell/whatsapp.ts';
import { addProduct } from '../sell/add.ts';
import { CASH } from '../sell/pay.ts';
import { posts, stepText } from './describe.ts';
import type { Button, Step } from './store.ts';

interface DayFigures {
  sales: number;
  profit: number;
  drawer: number;
}

export function whatsAppText(app: App, text: string): string {
  const day = localDay();
  const figures = ask<DayFigures | null>(app, 'daySummary', { day, loc: 'shop', drawer: CASH }, null);
  const money = (n?: number) => app.money.format(n ?? 0);
  return fill(text, {
    sales: money(figures?.sales),
    profit: money(figures?.profit),
    drawer: money(figures?.drawer),
    date: day,
    shop: app.model.settings.shopName || tr('المحل', 'The shop'),
  });
}

// The engine command of a money step, amount in minor units by the core.
export function stepCommand(app: App, step: Step): Record<string, unknown> | null {
  return ask<Record<string, unknown> | null>(app, 'stepToCommand', { step: { ...step }, currency: currencyCode(app.model.settings) }, null);
}

function putInSale(app: App, step: Step): void {
  for (const line of step.lines ?? []) {
    if (!line.sku) continue;
    const times = Math.max(1, Math.round(line.qty));
    for (let i = 0; i < times; i++) if (!addProduct(app, line.sku)) break;
  }
  app.model.section = 'sell';
}

// false when the gate refused and the button stops.
async function runStep(app: App, step: Step): Promise<boolean> {
  if (step.k === 'sale') putInSale(app, step);
  else if (posts(step)) {
    const command = stepCommand(app, step);
    if (!command || !(await app.submit(command as Parameters<App['submit']>[0]))) return false;
  } else if (step.k === 'whatsapp') {
    const phone = step.to || String(app.model.settings.ownerPhone ?? '');
    await openLink(app, waLink(whatsAppText(app, step.text ?? ''), phone));
  } else if (step.k === 'goto') {
    const section = SECTIONS.get(step.view ?? '');
    if (section && canOpen(section, app.model.role, app.model.settings)) app.model.section = section.key;
  } else app.toast(step.text ?? '');
  return true;
}

export async function runButton(app: App, button: Button): Promise<void> {
  const money = button.steps.filter(posts);
  if (money.length) {
    const question = [fill(tr('«{name}» هيسجّل:', '“{name}” will post:'), { name: button.name }), ...money.map(stepText), tr('كمّل؟', 'Go on?')];
    if (!window.confirm(question.join('\n'))) return;
  }
  for (const step of button.steps) if (!(await runStep(app, step))) return;
  app.toast(fill(tr('«{name}» اتنفّذ ✓', '“{name}” done ✓'), { name: button.name }));
  app.draw();
}
