import { openWithSystem } from '../../native/opener';

/** Addresses handed to the system's handler; only inside the desktop shell. */
export function linkOps() {
  /** Resolves with why `address` could not be opened, or with nothing. */
  return { openWithSystem: (address: string) => openWithSystem(address) };
}
