// The reviewer's findings as the core makes them, with the options this
// shop has set; read again before a fix so a fix never acts on a stale list.
import type { Command } from '../../../core/calls.ts';
import type { App } from '../../model.ts';
import { localDay } from '../../shell/ids.ts';
import { currencyCode } from '../../shell/settings.ts';

export interface Finding {
  rule: string;
  level: 'red' | 'gold' | 'info';
  ar: string;
  en: string;
  opId?: string;
  fix?: { ar: string; en: string; cmd: Command };
}

export const SHOWN = 40;

export function findings(app: App): Finding[] {
  const { settings } = app.model;
  const answer = app.core.call('reviewBooks', { today: localDay(), maxDiscPct: settings.maxDisc, currency: currencyCode(settings) });
  return answer.ok ? (answer.value as Finding[]) : [];
}

// The same finding in a fresh reading: same rule, same operation, same fix.
export function sameFinding(app: App, rule: string, opId: string, fixText: string): Finding | undefined {
  return findings(app).find((f) => f.rule === rule && (f.opId ?? '') === opId && f.fix?.ar === fixText);
}
