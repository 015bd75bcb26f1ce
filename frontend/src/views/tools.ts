import { createContext, useContext } from 'react';
import type { Operations } from '../store/operations';
import type { PageState } from '../store/state';
import type { Store } from '../store/store';
import type { HoverProps } from './hover';
import type { StartResize } from './frame/paneResize';

/**
 * What the views need besides the state: all of it is made once per page, so memoised cards and
 * columns can read it from context without being drawn again on every change of the state.
 */
export interface ViewTools {
  ops: Operations;
  /** Latest-value access for handlers that need state they are not drawn from. */
  store: Store<PageState>;
  hoverProps: HoverProps;
  startResize: StartResize;
  desktop: boolean;
}

export const ViewToolsContext = createContext<ViewTools | null>(null);

export function useTools(): ViewTools {
  const tools = useContext(ViewToolsContext);
  if (!tools) throw new Error('useTools outside the frame');
  return tools;
}
