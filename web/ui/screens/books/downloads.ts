// The accountant's files, made whole by the core: the open table as CSV and
// the period's bag as one ZIP. A download reaches the desktop host's
// downloads folder the same way.
import type { App } from '../../model.ts';
import { localDay } from '../../shell/ids.ts';
import { lang, tr } from '../../shell/lang.ts';
import { downloadFile } from '../../shell/save-file.ts';
import { currencyCode } from '../../shell/settings.ts';
import { chosenParty } from './parties.ts';
import type { BooksState } from './state.ts';

interface Download {
  name: string;
  type: string;
  text?: string;
  base64?: string;
}

function bytesOf(base64: string): Uint8Array {
  const raw = atob(base64);
  return Uint8Array.from(raw, (c) => c.charCodeAt(0));
}

function handOver(app: App, answer: { ok: true; value: unknown } | { ok: false }): void {
  if (!answer.ok) return app.toast(tr('الملف ما اتعملش', 'The file was not made'), true);
  const d = answer.value as Download;
  const body = d.base64 === undefined ? (d.text ?? '') : bytesOf(d.base64);
  downloadFile(new File([body as BlobPart], d.name, { type: d.type }));
}

// The ZIP entries' time: the device's local clock.
function localStamp(now = new Date()): string {
  return `${localDay(now)}T${now.toTimeString().slice(0, 8)}`;
}

export function exportTable(app: App, s: BooksState): void {
  const base = { tab: s.tab, from: s.from, to: s.to, language: lang(), currency: currencyCode(app.model.settings), pro: s.pro };
  const extra = s.tab === 'gl' ? { account: s.acc } : s.tab === 'st' ? { side: s.side, party: chosenParty(app, s) } : {};
  handOver(app, app.core.call('exportTable', { ...base, ...extra }));
}

export function accountantBag(app: App, s: { from: string; to: string }): void {
  handOver(app, app.core.call('accountantBagZip', { from: s.from, to: s.to, language: lang(), currency: currencyCode(app.model.settings), stamp: localStamp() }));
}
