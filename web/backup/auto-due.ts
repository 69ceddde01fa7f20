// When the automatic backup writes: after 25 new events and 10 minutes since
// the last one of this run, or at once when forced (a closed shift, a folder
// just chosen). Both counters start at 0 with the page, so a run's first
// backup needs 25 events in the log.
export const AUTO_BACKUP_EVENTS = 25;
export const AUTO_BACKUP_MS = 600000;

export interface LastAutoBackup {
  at: number; // ms since the epoch; 0 before the first of this run
  count: number; // the log's length it held
}

export function autoBackupDue(last: LastAutoBackup, count: number, now: number, force: boolean): boolean {
  if (count === 0) return false;
  if (force) return true;
  return count - last.count >= AUTO_BACKUP_EVENTS && now - last.at >= AUTO_BACKUP_MS;
}
