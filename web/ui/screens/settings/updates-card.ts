// "Version and updates": this program's version, what the feed offers, the
// update policy and the releases one can go back to.
import { html, nothing } from 'lit-html';
import type { TemplateResult } from 'lit-html';
import type { ActionTable, App } from '../../model.ts';
import { fill, tr } from '../../shell/lang.ts';
import type { UpdateMode } from '../../shell/settings.ts';
import { LEDGER_FORMAT, checkForUpdate, feedUrl, formatOf, installRelease, isNewer, readFeed, updateState } from '../../shell/updates.ts';
import type { Release } from '../../shell/feed.ts';
import { RELEASE_DATE, VERSION_NUMBER } from '../../shell/version.ts';

const POLICIES: [UpdateMode, string, string][] = [
  ['manual', 'اسألني الأول', 'Ask me first'],
  ['auto', 'تلقائي', 'Automatic'],
  ['week', 'استنى أسبوع بعد نزول الإصدار', 'Wait a week after each release'],
];

export function updatesCard(app: App): TemplateResult {
  const state = updateState(app);
  const offer = state.offer;
  const others = (state.feed?.history ?? []).filter((r) => r.version !== VERSION_NUMBER);
  return html`<section class="card pad" data-testid="updates">
    <h2>${tr('الإصدار والتحديث', 'Version and updates')}</h2>
    <dl>
      <dt>${tr('رقم الإصدار', 'Version')}</dt><dd dir="ltr">${VERSION_NUMBER}</dd>
      <dt>${tr('تاريخ التحديث', 'Updated on')}</dt><dd dir="ltr">${RELEASE_DATE}</dd>
    </dl>
    ${offer ? offerText(app, offer) : state.checked ? html`<p data-testid="latest">${tr('عندك آخر إصدار', 'You have the latest version')}</p>` : nothing}
    <div class="row">
      <button class="btn2" data-a="updCheck">${tr('دوّر على تحديث', 'Check for updates')}</button>
      ${app.host ? html`<button class="btn2" data-a="updLocal">${tr('حدّث من ملف على الجهاز', 'Update from a file on this PC')}</button>` : nothing}
    </div>
    <label>${tr('طريقة التحديث', 'How to update')}
      <select id="s-upd" data-a="updMode">
        ${POLICIES.map(([mode, ar, en]) => html`<option value=${mode} ?selected=${(app.model.settings.updMode ?? 'manual') === mode}>${tr(ar, en)}</option>`)}
      </select></label>
    ${others.length ? history(others) : nothing}
    <p class="mute">${tr('بياناتك بتفضل على جهازك في أي تحديث، والدفتر المختوم ما بيتغيّرش', 'Your data stays on your device through any update, and the sealed ledger never changes')}</p>
  </section>`;
}

function offerText(app: App, offer: Release): TemplateResult {
  const head = fill(tr('فيه إصدار جديد {version} ({date})', 'A new version {version} ({date})'), { version: offer.version, date: offer.date });
  return html`<p data-testid="offer">${head}${offer.notes ? ` · ${offer.notes}` : ''}</p>
    ${app.host && offer.windows
      ? html`<a class="btn" href=${offer.windows}>${tr('نزّل التحديث', 'Download the update')}</a>
          <p class="mute">${tr('شغّل الملف وهو بيحدّث البرنامج وبياناتك زي ما هي', 'Run the file; it updates the program and keeps your data')}</p>`
      : html`<button class="btn" data-a="reload">${tr('حدّث دلوقتي', 'Update now')}</button>`}`;
}

function history(releases: Release[]): TemplateResult {
  return html`<h3>${tr('ارجع لإصدار أقدم', 'Go back to an older version')}</h3>
    <ul class="staff-list" data-testid="releases">
      ${releases.map(
        (r) => html`<li><b dir="ltr">${r.version}</b> · <span dir="ltr">${r.date}</span>
          ${formatOf(r) === LEDGER_FORMAT
            ? html`<button class="btn2 sm" data-a="updInstall" data-version=${r.version}>${isNewer(r.version) ? tr('سطّبه', 'Install') : tr('ارجع له', 'Go back')}</button>`
            : html`<span class="tag">${tr('شكل دفتر مختلف', 'Different ledger format')}</span>`}</li>`,
      )}
    </ul>
    <p class="mute">${tr('الرجوع بيبدّل البرنامج بس، وبياناتك ودفترك المختوم زي ما هما. كل أجهزة المحل لازم ترجع لنفس الإصدار', 'Going back only swaps the program; your data and sealed ledger stay. Every device in the shop must use the same version')}</p>`;
}

export const updatesActions: ActionTable = {
  async updCheck(app) {
    const state = updateState(app);
    await checkForUpdate(app);
    try {
      const feed = await readFeed(feedUrl(app));
      state.feed = feed;
      state.offer = isNewer(feed.version) ? feed : undefined;
      state.checked = true;
    } catch {
      app.toast(tr('مفيش نت دلوقتي — البرنامج شغّال عادي وهندوّر بعدين', 'No internet now — the program works as usual; check later'), true);
    }
  },
  updMode(app, el) {
    app.model.settings.updMode = (el as HTMLSelectElement).value as UpdateMode;
    app.saveSettings();
  },
  async updInstall(app, el) {
    const release = updateState(app).feed?.history?.find((r) => r.version === el.dataset.version);
    if (release) await installRelease(app, release);
  },
  async updLocal(app) {
    if (!app.host) return;
    const ask = tr(
      'اختار ملف التحديث (Qorvana-setup.exe). البرنامج هيقفل ويتحدّث ويفتح لوحده، وبياناتك زي ما هي. كمّل؟',
      'Pick the update file (Qorvana-setup.exe). The program closes, updates and reopens by itself; your data stays. Go on?',
    );
    if (!window.confirm(ask)) return;
    try {
      await app.host.invoke('install_local', {});
    } catch (e) {
      if (!/cancel/i.test(String(e))) app.toast(String(e).slice(0, 140), true);
    }
  },
};

