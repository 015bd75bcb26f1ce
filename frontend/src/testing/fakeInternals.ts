import type { QuillmoreInternals } from '../native/internals';

export interface SentCommand {
  cmd: string;
  /** The argument object as the shell would receive it: passed through JSON. */
  args: unknown;
}

/** A stand-in for the object the desktop shell injects; answers with `reply` or rejects with `reject`. */
export function installFakeInternals(answer: (cmd: string, args: unknown) => unknown = () => null) {
  const sent: SentCommand[] = [];
  const callbacks = new Map<number, (message: unknown) => void>();
  let next = 1;
  const internals: QuillmoreInternals = {
    invoke: async (cmd, args) => {
      const wire = args === undefined ? undefined : JSON.parse(JSON.stringify(args));
      sent.push({ cmd, args: wire });
      return answer(cmd, wire);
    },
    transformCallback: (callback) => {
      const handle = next++;
      callbacks.set(handle, callback);
      return handle;
    },
    unregisterCallback: (handle) => callbacks.delete(handle),
    runCallback: (handle, message) => callbacks.get(handle)?.(message),
  };
  window.__QUILLMORE_INTERNALS__ = internals;
  return { sent, callbacks, internals, uninstall: () => delete window.__QUILLMORE_INTERNALS__ };
}
