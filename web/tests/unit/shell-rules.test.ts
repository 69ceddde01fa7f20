// The shell's rules that decide what a user sees: which sections open, where
// a draw lands, text size steps, the idle lock and money texts.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { startEmbeddedCore } from '../../core/embedded.ts';
import { MemoryStore } from '../../store/memory-store.ts';
import type { App, Model, Role } from '../../ui/model.ts';
import { SECTIONS } from '../../ui/shell/section-table.ts';
import { lockDue } from '../../ui/shell/idle.ts';
import { MoneyTexts } from '../../ui/shell/money.ts';
import { canOpen } from '../../ui/shell/navigation.ts';
import { resolveSection } from '../../ui/shell/resolve.ts';
import type { Settings } from '../../ui/shell/settings.ts';
import { idleMinutes, withDefaults } from '../../ui/shell/settings.ts';
import { isNewer } from '../../ui/shell/updates.ts';
import { stepZoom, zoomPercent } from '../../ui/shell/zoom.ts';

const settings = (more: Partial<Settings> = {}): Settings => ({ ...withDefaults(undefined), ...more });

test('sections open by role, trade, the owner\'s choice and the mode', () => {
  const cases: [string, Role | null, Partial<Settings>, boolean][] = [
    ['kitchen', 'admin', { trade: 'other' }, false],
    ['delivery', 'admin', {}, false], // no trade counts as "other"
    ['delivery', 'admin', { trade: 'grocery' }, true],
    ['kitchen', 'admin', { trade: 'grocery' }, false],
    ['kitchen', 'admin', { trade: 'grocery', sections: { kitchen: true } }, true],
    ['delivery', 'admin', { trade: 'grocery', sections: { delivery: false } }, false],
    ['kitchen', 'admin', { trade: '' }, true], // an empty trade shows every kind
    ['ledger', 'admin', { mode: 'simple' }, false],
    ['ledger', 'admin', { mode: 'acct' }, true],
    ['ledger', 'accountant', { mode: 'simple' }, true],
    ['setup', 'cashier', {}, false],
    ['sell', 'stock', {}, false],
    ['home', null, {}, false],
    ['guide', 'stock', {}, true],
  ];
  for (const [key, role, more, open] of cases)
    assert.equal(canOpen(SECTIONS.get(key)!, role, settings(more)), open, `${key} for ${role} with ${JSON.stringify(more)}`);
});

test('a draw lands on sign-in, home or the first-run page as the rules say', async () => {
  const core = await startEmbeddedCore();
  const model = {
    settings: settings(),
    section: 'setup',
    role: 'cashier',
    user: { id: 'cashier', name: '' },
    ledger: { store: new MemoryStore(), count: 0, toRestore: [], recovered: false },
  } as unknown as Model;
  const app = { model, core } as unknown as App;
  assert.equal(resolveSection(app), 'home', 'a cashier sent to settings');
  model.role = 'admin';
  model.user = { id: 'owner', name: '' };
  assert.equal(resolveSection(app), 'start', 'the owner of an empty ledger with no trade');
  model.section = 'support';
  assert.equal(resolveSection(app), 'support', 'support stays reachable before the first answer');
  model.settings.trade = 'pharmacy';
  model.section = 'setup';
  assert.equal(resolveSection(app), 'setup');
  model.role = null;
  assert.equal(resolveSection(app), 'login');
});

test('text size steps from off-step sizes and stops at the ends', () => {
  assert.equal(stepZoom(1.25, 1), 1.1);
  assert.equal(stepZoom(1.25, -1), 0.9);
  assert.equal(stepZoom(1.5, 1), 1.5);
  assert.equal(zoomPercent(stepZoom(1.5, 1)), 150);
  assert.equal(stepZoom(0.8, -1), 0.8);
  assert.equal(stepZoom(undefined, 1), 1.1);
});

test('the idle lock falls due after the idle minutes, only for someone signed in', () => {
  const start = 1_000_000;
  const model = { role: 'admin', idleLocked: false, lastActivity: start } as Model;
  const minute = 60_000;
  assert.equal(lockDue(model, 5, start + 5 * minute - 1), false);
  assert.equal(lockDue(model, 5, start + 5 * minute), true);
  assert.equal(lockDue(model, 5, start + 60 * minute), true, 'hidden for an hour');
  assert.equal(lockDue(model, 0, start + 60 * minute), false, 'never');
  assert.equal(lockDue({ ...model, role: null }, 5, start + 60 * minute), false);
  assert.equal(lockDue({ ...model, idleLocked: true }, 5, start + 60 * minute), false);
  assert.equal(idleMinutes(settings(), 'Mozilla/5.0 (Linux; Android 14)'), 5);
  assert.equal(idleMinutes(settings(), 'Mozilla/5.0 (X11; Linux x86_64)'), 0);
  assert.equal(idleMinutes(settings({ lockMin: 10 }), 'iPhone'), 10);
});

test('money texts follow the shop\'s currency through the core', async () => {
  const money = new MoneyTexts(await startEmbeddedCore());
  assert.equal(money.table.length, 8);
  assert.equal(money.parse('1.234,5'), undefined);
  assert.equal(money.parse('٢٥٫٥'), undefined, 'the Arabic decimal sign is not accepted');
  assert.equal(money.parse('٢٥.٥'), 2550);
  assert.equal(money.parse('12345678901'), undefined);
  money.use('KWD');
  assert.equal(money.format(1234567), '1,234.567');
  assert.equal(money.currency().decimals, 3);
});

test('stored settings keep their fields and get the defaults they lack', () => {
  const s = withDefaults({ lang: 'en', shopName: 'Nour', theme: 'purple', taxBp: 500 });
  assert.equal(s.lang, 'en');
  assert.equal(s.theme, 'dark');
  assert.equal(s.taxBp, 500);
  assert.equal(s.maxDisc, 5);
  assert.equal(s.shopName, 'Nour');
  assert.deepEqual(withDefaults('not a record'), withDefaults(undefined));
});

test('versions compare part by part, each worth a thousand of the next', () => {
  assert.equal(isNewer('0.10.0', '0.9.9'), true);
  assert.equal(isNewer('0.9.9', '0.10.0'), false);
  assert.equal(isNewer('1.0', '0.999.999'), true);
  assert.equal(isNewer('0.1.0', '0.1.0'), false);
});
