// Writes the foreign SQLite file that the peek test reads: more rows than
// peek returns, null cells, a view, and a table name with a double quote.
import sqlite3InitModule from '@sqlite.org/sqlite-wasm';
import { writeFile } from 'node:fs/promises';

async function writeDb(file, sql) {
  const sqlite3 = await sqlite3InitModule({ print: () => {}, printErr: () => {} });
  const db = new sqlite3.oo1.DB(':memory:');
  db.exec(sql);
  await writeFile(file, sqlite3.capi.sqlite3_js_db_export(db.pointer));
  db.close();
}

export async function writeForeignDb(file) {
  await writeDb(file, `
    CREATE TABLE items (id INTEGER PRIMARY KEY, name TEXT, price REAL);
    WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 60000)
      INSERT INTO items SELECT i, 'item ' || i, CASE WHEN i % 2 THEN NULL ELSE i * 1.25 END FROM n;
    CREATE TABLE "odd ""name""" (a TEXT);
    INSERT INTO "odd ""name""" VALUES ('x');
    CREATE VIEW cheap AS SELECT name FROM items WHERE id IN (2, 4) ORDER BY id;
  `);
}

// A view that never ends: only peek's time limit stops it.
export async function writeHostileDb(file) {
  await writeDb(file, `
    CREATE TABLE t (a INTEGER);
    CREATE VIEW endless AS WITH RECURSIVE r(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM r) SELECT count(*) AS n FROM r;
  `);
}
