import { invoke, transformCallback, unregisterCallback } from './core';

export interface ShellEvent<T> {
  event: string;
  id: number;
  payload: T;
}

export type UnlistenFn = () => Promise<void>;

/**
 * Listens to a named event from any window. Resolves with a function that stops listening;
 * calling it twice does nothing the second time.
 */
export async function listen<T>(event: string, handler: (event: ShellEvent<T>) => void): Promise<UnlistenFn> {
  const handle = transformCallback((message) => handler(message as ShellEvent<T>));
  let eventId: number;
  try {
    eventId = await invoke<number>('plugin:event|listen', { event, target: { kind: 'Any' }, handler: handle });
  } catch (error) {
    unregisterCallback(handle);
    throw error;
  }
  let listening = true;
  return async () => {
    if (!listening) return;
    listening = false;
    unregisterCallback(handle);
    await invoke('plugin:event|unlisten', { event, eventId });
  };
}
