// When a recurring plan is due on a day. Weekly plans count ISO weeks: a
// count of weeks since New Year restarts mid-week on 1 January, so a plan
// would come due twice in the week that spans the turn of the year.
export interface Plan {
  id: string;
  name: string;
  kind: 'expense' | 'sale';
  every: 'month' | 'week';
  day: number;
  amount: number;
  category?: string;
  customerId?: string;
  from: string;
  active: boolean;
}

const DAY_MS = 86400000;

const noonOf = (day: string): Date => new Date(`${day}T12:00:00Z`);

// Monday = 1 … Sunday = 7.
export const weekday = (day: string): number => ((noonOf(day).getUTCDay() + 6) % 7) + 1;

// The ISO week's year and number: the week belongs to the year of its Thursday.
export function isoWeekKey(day: string): string {
  const at = noonOf(day);
  const thursday = new Date(at.getTime() + (4 - weekday(day)) * DAY_MS);
  const year = thursday.getUTCFullYear();
  const week = Math.floor((thursday.getTime() - Date.UTC(year, 0, 1)) / (7 * DAY_MS)) + 1;
  return `${year}-W${String(week).padStart(2, '0')}`;
}

export const periodKey = (plan: Plan, day: string): string => (plan.every === 'month' ? day.slice(0, 7) : isoWeekKey(day));

const dayNumber = (plan: Plan, day: string): number => (plan.every === 'month' ? Number(day.slice(8, 10)) : weekday(day));

// `done` is the period the plan was last recorded for on this device.
export function isDue(plan: Plan, day: string, done: string | undefined): boolean {
  if (!plan.active || day < plan.from) return false;
  return dayNumber(plan, day) >= plan.day && done !== periodKey(plan, day);
}
