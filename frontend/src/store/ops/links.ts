import { openWithSystem } from '../../native/opener';

/** Addresses handed to the system's handler; only inside the desktop shell. */
export function linkOps() {
  return { openWithSystem: (address: string) => void openWithSystem(address) };
}
