// "Backups": where the ledger is kept, the last backup file, a manual
// download (locked with an optional password), the automatic folder and a
// restore from a file. The password lives only in its field: never in the
// model, the device's store or a log.
import { html, nothing } from 'lit-html';
import type { TemplateResult } from 'lit-html';
import { folderPickerOffered } from '../../../backup/folder.ts';
import type { App } from '../../model.ts';
import { autoBackupStatus } from '../../shell/auto-backup.ts';
import type { AutoBackupStatus } from '../../shell/auto-backup.ts';
import { LAST_BACKUP_KEY } from '../../shell/backup-files.ts';
import { lang, tr } from '../../shell/lang.ts';
import { NO_FOLDER_PICKER, chosenBackupFile } from './backup-actions.ts';
export { backupActions } from './backup-actions.ts';

const FOLDER_BUTTON: Record<AutoBackupStatus, readonly [string, string]> = {
  none: ['نسخ تلقائي في فولدر', 'Automatic backup to a folder'],
  on: ['غيّر فولدر النسخ التلقائي', 'Change the backup folder'],
  stopped: ['فعّل النسخ التلقائي تاني', 'Turn automatic backup back on'],
};

export function backupCard(app: App): TemplateResult {
  const status = autoBackupStatus(app);
  const chosen = chosenBackupFile(app);
  return html`<section class="card pad" data-testid="backups">
    <h2>${tr('النسخ الاحتياطية', 'Backups')}</h2>
    <p data-testid="backup-line">${placesLine(app)}</p>
    <label>${tr('كلمة سر للنسخة (اختياري — من غيرها محدش يفتحها)', 'Backup password (optional — nobody opens it without it)')}
      <input id="bk-pass" type="password" autocomplete="new-password" spellcheck="false" /></label>
    <div class="row">
      <button class="btn" data-a="bkDownload">${tr('نزّل نسخة دلوقتي', 'Download a backup now')}</button>
      ${folderPickerOffered() || status !== 'none'
        ? html`<button class="btn2" data-a="bkFolder" data-status=${status}>${tr(...FOLDER_BUTTON[status])}</button>`
        : nothing}
    </div>
    ${folderPickerOffered() || status !== 'none' ? nothing : html`<p class="mute">${NO_FOLDER_PICKER()}</p>`}
    <h3>${tr('رجّع من ملف نسخة', 'Restore from a backup file')}</h3>
    <div class="row">
      <label class="btn2 file-pick" data-testid="backup-file">${chosen ? chosen.name : tr('اختار ملف النسخة', 'Choose the backup file')}
        <input id="bk-file" type="file" accept=".qvk" data-a="bkFile" /></label>
      <button class="btn2" data-a="bkRestore">${tr('رجّع', 'Restore')}</button>
    </div>
    <p class="mute">${tr('الرجوع بيضيف بس العمليات الناقصة وبيتأكد من الختم — ومستحيل يخلط محلين', 'Restoring adds only missing operations and checks the seals — two shops never mix')}</p>
  </section>`;
}

// The two places exist only beside the SQLite store; elsewhere the line
// starts with the last backup file.
function placesLine(app: App): string {
  const mirror = app.model.ledger?.mirror;
  const places = mirror
    ? tr('الدفتر محفوظ في مكانين على الجهاز', 'The ledger is kept in two places on this device') +
      (mirror.problem ? tr(' (النسخة التانية فيها مشكلة)', ' (the second copy has a problem)') : ' ✓')
    : '';
  const last = app.kvGet<string | undefined>(LAST_BACKUP_KEY, undefined);
  const lastText = tr(' · آخر ملف نسخة: ', ' · last backup file: ') + (last ? localTime(last) : tr('لسه ما اتعملش', 'none yet'));
  return places ? places + lastText : lastText.replace(/^ · /, '');
}

function localTime(iso: string): string {
  return new Date(iso).toLocaleString(lang() === 'ar' ? 'ar-EG' : 'en-GB', { dateStyle: 'medium', timeStyle: 'short' });
}
