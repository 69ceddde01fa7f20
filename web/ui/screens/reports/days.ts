// Local calendar days as the reports count them: the month to date and the
// last seven days, oldest first.
import { localDay } from '../../shell/ids.ts';

export const firstOfMonth = (day: string): string => `${day.slice(0, 8)}01`;

export function lastSevenDays(today: string): string[] {
  const [y, m, d] = today.split('-').map(Number);
  return Array.from({ length: 7 }, (_, i) => localDay(new Date(y, m - 1, d - 6 + i)));
}

// The short weekday name, Egyptian Arabic or British English.
export function weekdayName(day: string, lang: 'ar' | 'en'): string {
  const [y, m, d] = day.split('-').map(Number);
  return new Intl.DateTimeFormat(lang === 'ar' ? 'ar-EG' : 'en-GB', { weekday: 'short' }).format(new Date(y, m - 1, d));
}
