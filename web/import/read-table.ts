// `readTableFile`: a file the shop brings, as a table of texts. The core
// reads delimited text, JSON, XML and a worksheet's XML; an .xlsx is
// unpacked here, since inflating needs the page's library.
import type { Answer } from '../core/calls.ts';
import type { Core } from '../core/core.ts';
import { ImportFault, entryData, zipEntries } from './zip.ts';

export type ImportTable = string[][];
export type TableOutcome = { ok: true; table: ImportTable } | { ok: false; code: string };

// Limits of what one file may be: far beyond a shop's sheet, far below
// what would stall the page.
export const MAX_FILE_BYTES = 64 * 1024 * 1024;
export const MAX_SHEET_BYTES = 64 * 1024 * 1024;
export const MAX_STRINGS_BYTES = 32 * 1024 * 1024;

const SHEET = /^xl\/worksheets\/sheet\d+\.xml$/;

// Invalid UTF-8 is a fault, never silently replaced characters in names.
function utf8(bytes: Uint8Array): string {
  try {
    return new TextDecoder('utf-8', { fatal: true }).decode(bytes);
  } catch {
    throw new ImportFault('BAD_TEXT');
  }
}

function xlsxTable(core: Core, bytes: Uint8Array): TableOutcome {
  const entries = zipEntries(bytes).filter((e) => e.name.endsWith('.xml'));
  const sheet = entries.find((e) => SHEET.test(e.name));
  if (!sheet) return { ok: false, code: 'NO_SHEET' };
  const shared = entries.find((e) => e.name === 'xl/sharedStrings.xml');
  const strings = shared ? utf8(entryData(bytes, shared, MAX_STRINGS_BYTES)) : '';
  return tableOf(core.call('readImportSheet', { sheet: utf8(entryData(bytes, sheet, MAX_SHEET_BYTES)), strings }));
}

function textTable(core: Core, name: string, bytes: Uint8Array): TableOutcome {
  return tableOf(core.call('readImportText', { name, text: utf8(bytes) }));
}

const tableOf = (answer: Answer<unknown>): TableOutcome =>
  answer.ok ? { ok: true, table: answer.value as ImportTable } : { ok: false, code: answer.error.code };

export function readTableFile(core: Core, name: string, bytes: Uint8Array): TableOutcome {
  if (bytes.byteLength > MAX_FILE_BYTES) return { ok: false, code: 'TOO_BIG' };
  try {
    const outcome = name.toLowerCase().endsWith('.xlsx') ? xlsxTable(core, bytes) : textTable(core, name, bytes);
    if (outcome.ok && outcome.table.length === 0) return { ok: false, code: 'EMPTY' };
    return outcome;
  } catch (e) {
    if (e instanceof ImportFault) return { ok: false, code: e.code };
    throw e;
  }
}
