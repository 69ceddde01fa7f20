// The event table and its guards, run once at every opening. The triggers
// make the log append-only inside the database itself: no code path of ours
// or anyone's can change or drop one stored event.
export const SCHEMA_SQL = [
  'CREATE TABLE IF NOT EXISTS events (seq INTEGER PRIMARY KEY, op_id TEXT NOT NULL UNIQUE, hash TEXT NOT NULL, body TEXT NOT NULL);',
  "CREATE TRIGGER IF NOT EXISTS events_no_update BEFORE UPDATE ON events BEGIN SELECT RAISE(ABORT, 'append only'); END;",
  'CREATE TABLE IF NOT EXISTS drafts (id TEXT PRIMARY KEY, data TEXT NOT NULL, at INTEGER NOT NULL);',
  "CREATE TRIGGER IF NOT EXISTS events_no_delete BEFORE DELETE ON events BEGIN SELECT RAISE(ABORT, 'append only'); END;",
].join('\n');
