// The owner's reminder to take a backup, shown on the home page while no
// automatic backup is working and the last file is more than a day old.
import { html, nothing } from 'lit-html';
import type { TemplateResult } from 'lit-html';
import type { App } from '../../model.ts';
import { autoBackupStatus } from '../../shell/auto-backup.ts';
import { LAST_BACKUP_KEY } from '../../shell/backup-files.ts';
import { tr } from '../../shell/lang.ts';

const DAY_MS = 86400000;
const LOG_WORTH_KEEPING = 5;

export function backupReminder(app: App, now = Date.now()): TemplateResult | typeof nothing {
  const { model } = app;
  const owner = model.role === 'admin' && model.user.id === 'owner';
  if (!owner || (model.ledger?.count ?? 0) < LOG_WORTH_KEEPING || autoBackupStatus(app) === 'on') return nothing;
  const last = app.kvGet<string | undefined>(LAST_BACKUP_KEY, undefined);
  if (last && now - Date.parse(last) < DAY_MS) return nothing;
  return html`<p class="finding gold" data-testid="backup-reminder">
    ${last ? tr('آخر نسخة احتياطية من أكتر من يوم', 'The last backup is more than a day old') : tr('لسه ما عملتش نسخة احتياطية', 'No backup yet')}
    <button class="btn2 sm" data-a="bkDownload">${tr('نزّل نسخة', 'Download a backup')}</button></p>`;
}
