import { useEffect } from 'react';
import { handleKey } from '../actions/keyHandler';
import { menuEventTable } from '../actions/menuEventTable';
import { performAction } from '../actions/registry';
import { listen, type UnlistenFn } from '../native/event';
import type { PageContextValue } from '../store/pageContext';

/** Inside the shell the web view's own menu (Back, Reload) never shows; the page's menus still open. */
const suppressContextMenu = (event: Event) => event.preventDefault();

/**
 * The window's key handler, and inside the shell the quit request, the native menu's events and
 * the context-menu suppression (outside it, the question before leaving refused changes), for
 * the page's whole life. Each reads the state at the moment it runs; keys and menu items wait
 * for a load to have answered.
 */
export function useWindowInputs({ store, ops, desktop }: PageContextValue): void {
  useEffect(() => {
    const onKey = (event: KeyboardEvent) => {
      // Before a load has answered the keys have nothing to act on.
      if (store.getState().session.loaded) handleKey(event, { ops, state: store.getState(), desktop });
    };
    // Outside the shell a closed tab or a reload is the quit: the browser asks in its own words.
    const onBeforeUnload = (event: BeforeUnloadEvent) => {
      if (store.getState().session.refusals.length === 0) return;
      event.preventDefault();
      event.returnValue = '';
    };
    window.addEventListener('keydown', onKey);
    if (desktop) window.addEventListener('contextmenu', suppressContextMenu);
    else window.addEventListener('beforeunload', onBeforeUnload);
    return () => {
      window.removeEventListener('keydown', onKey);
      window.removeEventListener('contextmenu', suppressContextMenu);
      window.removeEventListener('beforeunload', onBeforeUnload);
    };
  }, [store, ops, desktop]);

  useEffect(() => {
    if (!desktop) return;
    let mounted = true;
    const unlistens: UnlistenFn[] = [];
    // One at a time, in the table's order; a page gone meanwhile registers nothing more and
    // lets go of what it had.
    const handlers: { event: string; run: (payload: unknown) => void }[] = [
      // Quit, Ctrl+Q and closing the window wait for the page's answer while it listens.
      { event: 'quit-requested', run: () => ops.quit.request() },
      ...menuEventTable.map((row) => ({
        event: row.event,
        run: (payload: unknown) => {
          if (!store.getState().session.loaded) return;
          const name = row.action(payload, store.getState());
          if (name !== undefined) performAction(name, { ops, state: store.getState(), desktop });
        },
      })),
    ];
    void (async () => {
      for (const handler of handlers) {
        if (!mounted) return;
        const unlisten = await listen(handler.event, (event) => handler.run(event.payload)).catch(() => undefined);
        if (!unlisten) continue;
        if (!mounted) {
          void unlisten().catch(() => undefined);
          return;
        }
        unlistens.push(unlisten);
      }
    })();
    return () => {
      mounted = false;
      // Letting go can only fail once the shell is gone, and then nothing is listening anyway.
      for (const unlisten of unlistens) void unlisten().catch(() => undefined);
    };
  }, [store, ops, desktop]);
}
