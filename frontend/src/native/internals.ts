// The one place that knows the object the desktop shell injects before any page script runs.

export interface QuillmoreInternals {
  invoke(cmd: string, args?: unknown): Promise<unknown>;
  transformCallback(callback: (message: unknown) => void, once?: boolean): number;
  unregisterCallback(handle: number): void;
  runCallback(handle: number, message: unknown): void;
}

declare global {
  interface Window {
    __QUILLMORE_INTERNALS__?: QuillmoreInternals;
  }
}

/** True when the page runs inside the desktop shell. */
export function hasShellInternals(): boolean {
  return typeof window !== 'undefined' && window.__QUILLMORE_INTERNALS__ !== undefined;
}

/** The injected object; throws outside the shell, where no caller should ask for it. */
export function shellInternals(): QuillmoreInternals {
  const internals = typeof window === 'undefined' ? undefined : window.__QUILLMORE_INTERNALS__;
  if (internals === undefined) throw new Error('Not running inside the desktop shell');
  return internals;
}
