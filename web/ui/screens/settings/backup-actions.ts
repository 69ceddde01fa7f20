// What the Backups card and the home reminder do: download a backup now,
// choose (or re-allow) the automatic folder, restore from a file. A restore
// writes nothing unless every check passed and the owner said yes.
import { isLockedBackup, makeBackupOfJson } from '../../../backup/backup-text.ts';
import { folderPickerOffered, pickFolder } from '../../../backup/folder.ts';
import { applyRestore, coreHistory, planRestore } from '../../../backup/restore.ts';
import { BackupError } from '../../../store/errors.ts';
import type { ActionTable, App } from '../../model.ts';
import { autoBackup, autoBackupState } from '../../shell/auto-backup.ts';
import { backupExtra, loggedEventsJson, noteBackupMade, todaysBackupName } from '../../shell/backup-files.ts';
import { fill, tr } from '../../shell/lang.ts';
import { downloadFile, isPhoneOrTablet } from '../../shell/save-file.ts';

const RESTORE_ERRORS: Record<string, readonly [string, string]> = {
  PASSWORD: ['كلمة السر غلط أو ناقصة — اكتبها في الخانة', 'Wrong or missing password — type it in the box'],
  DIFFERENT: ['النسخة دي لمحل تاني أو تاريخ مختلف — مش هنخلطهم', 'This backup is another shop or another history — they will not be mixed'],
  CHAIN: ['الملف اتعدّل — مرفوض', 'The file was changed — refused'],
};
export const NO_FOLDER_PICKER = (): string =>
  tr('المتصفح ده ما بيسمحش بفولدر — استخدم «نزّل نسخة»', 'This browser cannot use a folder — use "Download a backup"');

const NOT_A_BACKUP = ['ده مش ملف نسخة قورفانا', 'This is not a Qorvana backup'] as const;

export function restoreErrorText(error: unknown): string {
  const code = error instanceof BackupError ? error.code : '';
  return tr(...(RESTORE_ERRORS[code] ?? NOT_A_BACKUP));
}

// Read at the moment of use, from the field only.
const typedPassword = (): string => (document.getElementById('bk-pass') as HTMLInputElement | null)?.value ?? '';

async function downloadBackup(app: App): Promise<void> {
  const password = typedPassword();
  const text = await makeBackupOfJson(loggedEventsJson(app), { extra: backupExtra(app), password });
  const name = todaysBackupName(app);
  const file = new File([text], name, { type: 'application/octet-stream' });
  if (isPhoneOrTablet(navigator.userAgent) && navigator.canShare?.({ files: [file] })) {
    try {
      await navigator.share({ files: [file], title: name });
    } catch {
      return; // cancelled: nothing was made
    }
  } else downloadFile(file);
  noteBackupMade(app);
  app.toast(password
    ? tr('النسخة اتعملت ومقفولة بكلمة السر — ما تنساهاش', 'Backup made and locked — do not forget the password')
    : tr('النسخة اتعملت — احفظها برّه الجهاز', 'Backup made — keep it off this device'));
}

async function chooseFolder(app: App): Promise<void> {
  const state = autoBackupState(app);
  await state.loaded;
  if (state.folder && state.stopped) {
    if (!(await state.folder.askPermission().catch(() => false))) return;
    state.stopped = false;
    await autoBackup(app, true);
    if (!state.stopped) app.toast(tr('النسخ التلقائي رجع يشتغل', 'Automatic backup is on again'));
    return;
  }
  if (!folderPickerOffered()) return app.toast(NO_FOLDER_PICKER(), true);
  const folder = await pickFolder().catch((error: unknown) => void app.toast(String(error).slice(0, 120), true));
  if (!folder) return;
  state.folder = folder;
  state.stopped = false;
  await autoBackup(app, true);
  if (!state.stopped)
    app.toast(tr('تمام — كل شوية وبعد قفل الوردية هتتحفظ نسخة في الفولدر ده لوحدها', 'Done — a copy lands in that folder regularly and after each shift'));
}

// Kept with the page's local facts, so leaving Settings forgets it.
export const chosenBackupFile = (app: App): File | undefined => app.model.local.backupFile as File | undefined;

async function restoreFromFile(app: App): Promise<void> {
  const file = chosenBackupFile(app);
  const ledger = app.model.ledger;
  if (!file || !ledger?.store) return app.toast(tr('اختار ملف النسخة', 'Choose the backup file'), true);
  try {
    const text = await file.text();
    const plan = await planRestore(coreHistory(app.core, ledger.count), text, isLockedBackup(text) ? typedPassword() : undefined);
    if (plan.add.length === 0)
      return app.toast(tr('الجهاز فيه كل اللي في النسخة دي وأكتر', 'This device already holds everything in that backup'));
    const ask = fill(tr('هيتضاف {n} عملية من النسخة ({date}) — كمّل؟', '{n} operations will be added from the backup ({date}) — continue?'), { n: plan.add.length, date: plan.day });
    if (!window.confirm(ask)) return;
    await applyRestore(app.core, ledger, plan);
  } catch (error) {
    return app.toast(restoreErrorText(error), true);
  }
  app.toast(tr('اترجّعت النسخة', 'Backup restored'));
  // The log is replayed from the store at start, as after any boot.
  setTimeout(() => location.reload(), 700);
}

export const backupActions: ActionTable = {
  bkDownload: downloadBackup,
  bkFolder: chooseFolder,
  bkRestore: restoreFromFile,
  bkFile(app, el) {
    app.model.local.backupFile = (el as HTMLInputElement).files?.[0];
  },
};
