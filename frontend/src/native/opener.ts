import { invoke } from './core';

/** Hands a web address or mail link to the system's handler; failures are ignored. */
export async function openWithSystem(path: string): Promise<void> {
  try {
    await invoke('plugin:shell|open', { path });
  } catch {
    // The user sees nothing happen; there is nothing better to offer.
  }
}
