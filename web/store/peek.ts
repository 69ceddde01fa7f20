// Reads a foreign SQLite file (a previous program's database) inside the store
// worker: a read-only in-memory image, untrusted schema off and a time limit,
// so a hostile view can neither write nor hang the worker.
import type { Sqlite3, Sqlite3Db } from 'sqlite3-wasm-module';
import type { PeekedTable } from './worker-protocol.ts';

const ROW_LIMIT = 50000;
const TIME_LIMIT_MS = 20000;

export function peek(sqlite3: Sqlite3, bytes: Uint8Array, timeLimitMs = TIME_LIMIT_MS): PeekedTable[] {
  const db = new sqlite3.oo1.DB(':memory:', 'c');
  try {
    load(sqlite3, db.pointer, bytes);
    db.exec('PRAGMA trusted_schema = OFF; PRAGMA query_only = ON;');
    try {
      db.exec('SELECT count(*) FROM sqlite_master');
    } catch {
      throw new Error('not a database');
    }
    const deadline = Date.now() + timeLimitMs;
    sqlite3.capi.sqlite3_progress_handler(db.pointer, 10000, () => (Date.now() > deadline ? 1 : 0), 0);
    try {
      return readTables(db);
    } catch (e) {
      throw Date.now() > deadline ? new Error('time limit') : e;
    }
  } finally {
    db.close();
  }
}

function readTables(db: Sqlite3Db): PeekedTable[] {
  const names = rowsOf(db, "SELECT name FROM sqlite_master WHERE type IN ('table','view') AND name NOT LIKE 'sqlite_%'");
  return names.map(([name]) => ({ name: String(name), rows: tableRows(db, String(name)) }));
}

function load(sqlite3: Sqlite3, db: number, bytes: Uint8Array): void {
  const { capi, wasm } = sqlite3;
  const data = wasm.allocFromTypedArray(bytes);
  // FREEONCLOSE hands the image to SQLite, which frees it with the database.
  const rc = capi.sqlite3_deserialize(db, 'main', data, bytes.byteLength, bytes.byteLength,
    capi.SQLITE_DESERIALIZE_FREEONCLOSE | capi.SQLITE_DESERIALIZE_READONLY);
  if (rc) throw new Error('not a database');
}

function rowsOf(db: Sqlite3Db, sql: string): unknown[][] {
  return db.exec({ sql, rowMode: 'array', returnValue: 'resultRows' }) as unknown[][];
}

function tableRows(db: Sqlite3Db, name: string): string[][] {
  const rows: string[][] = [];
  const columns: string[] = [];
  db.exec({
    sql: `SELECT * FROM "${name.replaceAll('"', '""')}" LIMIT ${ROW_LIMIT}`,
    rowMode: 'array',
    columnNames: columns,
    callback: (row: unknown[]) => void rows.push(row.map(cellText)),
  } as never);
  return [columns.map(String), ...rows];
}

function cellText(value: unknown): string {
  if (value === null || value === undefined) return '';
  if (value instanceof Uint8Array) return new TextDecoder().decode(value);
  return String(value);
}
