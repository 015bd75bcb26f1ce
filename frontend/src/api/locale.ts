import { invoke } from '../native/core';
import { hasShellInternals } from '../native/internals';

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

/** Asks the shell for the system locale; nothing waits for it and a failure leaves it unset. */
export function requestSystemLocale(): Promise<void> {
  if (!hasShellInternals()) return Promise.resolve();
  return invoke<unknown>('get_system_locale').then(setSystemLocale, () => undefined);
}
