import { useMemo } from 'react';
import { useOps } from '../store/pageContext';
import type { HoverInfo } from '../store/state';

export interface HoverHandlers {
  onMouseEnter: () => void;
  onMouseLeave: () => void;
}

/** Sets the hover-help pane's text on mouse enter and clears it on mouse leave. */
export type HoverProps = (title: string, body: string, tags?: string[]) => HoverHandlers;

export function createHoverProps(setHoverInfo: (info: HoverInfo | null) => void): HoverProps {
  return (title, body, tags) => ({
    onMouseEnter: () => setHoverInfo(tags && tags.length > 0 ? { title, body, tags } : { title, body }),
    onMouseLeave: () => setHoverInfo(null),
  });
}

/** The page's one hover-help helper, made once per page. */
export function useHoverProps(): HoverProps {
  const ops = useOps();
  return useMemo(() => createHoverProps(ops.hover.set), [ops]);
}
