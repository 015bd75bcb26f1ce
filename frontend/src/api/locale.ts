import { invoke } from '../native/core';
import { hasShellInternals } from '../native/internals';
import { setSystemLocale } from '../rules/days';

/** Asks the shell for the system locale; nothing waits for it and a failure leaves it unset. */
export function requestSystemLocale(): Promise<void> {
  if (!hasShellInternals()) return Promise.resolve();
  return invoke<unknown>('get_system_locale').then(setSystemLocale, () => undefined);
}
