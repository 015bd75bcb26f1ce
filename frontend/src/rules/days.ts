// Day texts ("2026-03-07") are local calendar dates and compare correctly as plain text.
import type { Task } from '../model/types';

const pad2 = (n: number) => String(n).padStart(2, '0');

/** The local calendar day of a time. */
export function localDay(time: Date): string {
  return `${time.getFullYear()}-${pad2(time.getMonth() + 1)}-${pad2(time.getDate())}`;
}

/** The current local day. */
export function currentDay(): string {
  return localDay(new Date());
}

/** Local noon of a day text, where no daylight-saving change can move the date. */
export function noonOf(day: string): Date {
  const [y, m, d] = day.split('-').map(Number);
  return new Date(y ?? 1970, (m ?? 1) - 1, d ?? 1, 12);
}

export function addDays(day: string, n: number): string {
  const date = noonOf(day);
  date.setDate(date.getDate() + n);
  return localDay(date);
}

export function isDayText(text: string): boolean {
  return /^\d{4}-\d{2}-\d{2}$/.test(text);
}

/**
 * Local noon of a day text that names a real calendar day; undefined for anything else. Stored
 * dates are opaque text (a CSV import can bring "next week" or "2026-13-45"), so every formatter
 * asks here first and shows any other text as it is stored.
 */
export function calendarDay(text: string): Date | undefined {
  if (!isDayText(text)) return undefined;
  const date = noonOf(text);
  return localDay(date) === text ? date : undefined;
}

export function isOverdue(day: string | undefined, today: string = currentDay()): boolean {
  return !!day && day < today;
}

export function isScheduledByToday(when: string | undefined, today: string = currentDay()): boolean {
  if (!when) return false;
  return when === 'Today' || when <= today;
}

export function isAfterToday(value: string | undefined, today: string = currentDay()): boolean {
  if (!value || value === 'Today') return false;
  return value > today;
}

let systemLocale: string | undefined;

/** The locale tag for every date text the page formats; undefined means the web view's default. */
export function getSystemLocale(): string | undefined {
  return systemLocale;
}

/**
 * Accepts a tag only when the platform's date formatting does: the shell may report forms such as
 * "en_GB@rg=nlzzzz" that Intl rejects, and one bad tag must not break every date on the page.
 */
export function setSystemLocale(tag: unknown): void {
  if (typeof tag !== 'string' || tag === '') return;
  try {
    Intl.DateTimeFormat.supportedLocalesOf([tag]);
  } catch {
    return;
  }
  systemLocale = tag;
}

export function resetSystemLocale(): void {
  systemLocale = undefined;
}

// Building a formatter costs far more than using one, and a page full of cards formats many dates.
const formatters = new Map<string, Intl.DateTimeFormat>();

function formatterFor(locale: string | undefined, options: Intl.DateTimeFormatOptions): Intl.DateTimeFormat {
  const key = `${locale ?? ''}|${JSON.stringify(options)}`;
  let formatter = formatters.get(key);
  if (!formatter) {
    formatter = new Intl.DateTimeFormat(locale, options);
    formatters.set(key, formatter);
  }
  return formatter;
}

/** Formats in the system locale; an unusable tag falls back to the default locale. */
export function formatDate(date: Date, options: Intl.DateTimeFormatOptions): string {
  try {
    return formatterFor(getSystemLocale(), options).format(date);
  } catch {
    return formatterFor(undefined, options).format(date);
  }
}

/** "Mar 7", or "Mar 7, 2027" outside the current year; a text that is no calendar day comes back unchanged. */
export function shortDate(day: string, today: string = currentDay()): string {
  const date = calendarDay(day);
  if (!date) return day;
  const sameYear = day.slice(0, 4) === today.slice(0, 4);
  return formatDate(date, sameYear ? { month: 'short', day: 'numeric' } : { month: 'short', day: 'numeric', year: 'numeric' });
}

/** "9:30 AM" for slot 19: slots are 30 minutes from midnight. */
export function slotLabel(slot: number): string {
  const minutes = slot * 30;
  const hours = Math.floor(minutes / 60);
  const suffix = hours >= 12 ? 'PM' : 'AM';
  const hour = hours % 12 === 0 ? 12 : hours % 12;
  return `${hour}:${pad2(minutes % 60)} ${suffix}`;
}

export function taskHoverText(task: Task, overdue: boolean, today: string = currentDay()): string {
  const lines: string[] = [];
  if (task.when) lines.push(`When: ${task.when === 'Today' ? 'Today' : shortDate(task.when, today)}`);
  if (task.deadline) lines.push(`${overdue ? 'Overdue' : 'Deadline'}: ${shortDate(task.deadline, today)}`);
  if (task.checklist.length > 0) {
    lines.push(`Checklist: ${task.checklist.filter((item) => item.done).length}/${task.checklist.length}`);
  }
  if (task.notes) lines.push(`Notes: ${task.notes}`);
  return lines.join('\n');
}
