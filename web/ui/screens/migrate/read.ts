// "Read and check": the chosen file as a table, planned with today's date,
// the shop's place, its drawer and its currency's decimals.
import { readTableFile } from '../../../import/read-table.ts';
import type { ImportTable } from '../../../import/read-table.ts';
import type { App } from '../../model.ts';
import { field } from '../../shell/fields.ts';
import { localDay } from '../../shell/ids.ts';
import { tr } from '../../shell/lang.ts';
import type { ImportPlan } from './state.ts';
import { migrate } from './state.ts';

export const UNREADABLE = (): string =>
  tr(
    'الملف ده مش مقروء — صدّره Excel (.xlsx) أو CSV أو JSON أو XML. ملفات Excel القديمة (.xls) افتحها واحفظها .xlsx',
    'This file cannot be read — export it as Excel (.xlsx), CSV, JSON or XML. Save old .xls files as .xlsx',
  );
const OLD_DATABASE = (): string =>
  tr(
    'ده ملف قاعدة بيانات برنامج قديم (SQL Server أو Firebird أو غيرهم) — من البرنامج القديم اختار «تصدير» لـ Excel وارفع الملف هنا',
    'This is an old program database (SQL Server, Firebird and others) — use Export to Excel in the old program and bring that file here',
  );

export const ACCEPTED = '.xlsx,.csv,.txt,.tsv,.json,.xml,.db,.sqlite,.sqlite3,.s3db,.db3,.mdb,.accdb,.fdb,.gdb';
const OLD_DATABASES = /\.(bak|mdf|dbf)$/i;

export function planTable(app: App, table: ImportTable, kind: string): ImportPlan {
  const answer = app.core.call('planImport', {
    table,
    date: localDay(),
    loc: 'shop',
    drawer: 'CASH:main',
    dec: app.money.currency().decimals,
    ...(kind ? { kind } : {}),
  });
  if (!answer.ok) throw new Error(answer.error.message);
  return answer.value as ImportPlan;
}

// The kind field's choice, or the last one chosen while the field offers none.
export function chosenKind(): string {
  const kind = field('mg-kind');
  if (kind) migrate.lastKind = kind;
  return kind || migrate.lastKind;
}

// The file's plan, or nothing with the reason said.
export async function readAndPlan(app: App, file: File): Promise<ImportPlan | undefined> {
  if (OLD_DATABASES.test(file.name)) return void app.refuse(OLD_DATABASE());
  const read = readTableFile(app.core, file.name, new Uint8Array(await file.arrayBuffer()));
  if (!read.ok) return void app.refuse(UNREADABLE());
  return planTable(app, read.table, chosenKind());
}

export async function readAndCheck(app: App): Promise<void> {
  const input = document.getElementById('mg-file') as HTMLInputElement | null;
  const file = input?.files?.[0];
  if (!file) return app.refuse(tr('اختار الملف', 'Pick the file'));
  const plan = await readAndPlan(app, file);
  if (!plan) return;
  migrate.fileName = file.name;
  migrate.plan = plan;
}
