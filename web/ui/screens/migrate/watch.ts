// Watching a file the old program keeps rewriting: read and checked at once,
// then every 5 minutes read again and, when it holds new operations and no
// red row, entered without asking. Only where the page may keep a chosen
// file to read again (a file handle); elsewhere the button is not offered.
import { html, nothing } from 'lit-html';
import type { TemplateResult } from 'lit-html';
import type { App } from '../../model.ts';
import { tr } from '../../shell/lang.ts';
import { enterPlan, saveBridge } from './commit.ts';
import { readAndPlan } from './read.ts';
import { migrate } from './state.ts';

export const WATCH_EVERY_MS = 300000;

interface FileHandle {
  getFile(): Promise<File>;
}
type FilePicker = (options: object) => Promise<FileHandle[]>;

const picker = (): FilePicker | undefined => (window as unknown as { showOpenFilePicker?: FilePicker }).showOpenFilePicker;

const WATCHING_SAID = (): string => tr('هنقرا الملف كل 5 دقايق ونضيف الجديد بس', 'The file is read every 5 minutes and only new rows are added');

export function watchButton(): TemplateResult | typeof nothing {
  if (!picker()) return nothing;
  return html`<button class="btn2" data-a="mgWatch" data-testid="mg-watch" ?disabled=${!!migrate.watching}>
      ${migrate.watching ? tr('بيتابع الملف ✓', 'Watching the file ✓') : tr('تابع ملف بيتحدّث (مرآة)', 'Watch a file that updates (mirror)')}</button>
    ${migrate.watching ? html`<p class="mute">${WATCHING_SAID()}</p>` : nothing}`;
}

// The check on show becomes the file's latest; new operations enter as if
// "Enter" had been pressed, which also notes the read.
async function readAgain(app: App, handle: FileHandle): Promise<void> {
  const file = await handle.getFile();
  const plan = await readAndPlan(app, file);
  if (!plan) return;
  migrate.fileName = file.name;
  migrate.plan = plan;
  if (plan.fresh > 0 && !plan.issues.some((i) => i.level === 'red')) await enterPlan(app);
  else saveBridge(app, '');
  app.draw();
}

export async function watchFile(app: App): Promise<void> {
  const pick = picker();
  if (!pick || migrate.watching) return;
  let handle: FileHandle;
  try {
    [handle] = await pick({
      types: [{ description: 'Excel, CSV, JSON, XML', accept: { 'application/octet-stream': ['.xlsx', '.csv', '.txt', '.tsv', '.json', '.xml'] } }],
    });
  } catch {
    return;  // the choice was cancelled
  }
  const file = await handle.getFile();
  const plan = await readAndPlan(app, file);
  if (!plan) return;
  migrate.fileName = file.name;
  migrate.plan = plan;
  const timer = setInterval(() => void readAgain(app, handle), WATCH_EVERY_MS);
  migrate.watching = { stop: () => (clearInterval(timer), (migrate.watching = undefined)) };
  app.toast(WATCHING_SAID());
}
