import { shellInternals } from './internals';

/**
 * Sends one command to the shell. Resolves with its reply; rejects with the shell's rejection
 * value unchanged (for the program's own commands the plain error text).
 */
export function invoke<T = unknown>(cmd: string, args?: Record<string, unknown>): Promise<T> {
  return shellInternals().invoke(cmd, args) as Promise<T>;
}

/** Registers a callback the shell may run; returns its handle. */
export function transformCallback(callback: (message: unknown) => void, once = false): number {
  return shellInternals().transformCallback(callback, once);
}

export function unregisterCallback(handle: number): void {
  shellInternals().unregisterCallback(handle);
}
