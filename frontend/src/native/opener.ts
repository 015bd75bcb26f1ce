import { invoke } from './core';

/**
 * Hands a web address or mail link to the system's handler. Resolves with nothing once it is
 * handed over, or with the reason it could not be (no application is set for it, say).
 */
export async function openWithSystem(path: string): Promise<string | undefined> {
  try {
    await invoke('plugin:shell|open', { path });
    return undefined;
  } catch (failure) {
    if (typeof failure === 'string') return failure;
    return failure instanceof Error ? failure.message : String(failure);
  }
}
