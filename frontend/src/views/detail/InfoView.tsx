import { memo, type CSSProperties } from 'react';
import type { HoverInfo } from '../../store/state';
import { collapsedPaneStyle } from '../sidebar/Sidebar';
import { TagBadge } from '../TagBadge';

export interface InfoViewProps {
  info: HoverInfo | null;
  width: number;
  collapsed: boolean;
  tagColors: ReadonlyMap<string, string>;
}

/** One entry per line of a hover body; an empty line inside keeps its height, an empty body shows none. */
function bodyLines(body: string): string[] {
  return body === '' ? [] : body.split('\n').map((line) => line || '\u00a0');
}

/** The hover-help pane, as wide as the sidebar above it. */
export const InfoView = memo(function InfoView({ info, width, collapsed, tagColors }: InfoViewProps) {
  const style: CSSProperties = collapsed ? collapsedPaneStyle : { width };
  return (
    <div className="info-view" style={style}>
      {info ? (
        <>
          <div className="info-view-title">{info.title}</div>
          {bodyLines(info.body).map((line, i) => (
            <div key={i} className="info-view-body">
              {line}
            </div>
          ))}
          {info.tags && info.tags.length > 0 && (
            <div className="info-view-tags">
              {info.tags.map((label) => (
                <TagBadge key={label} label={label} colors={tagColors} />
              ))}
            </div>
          )}
        </>
      ) : (
        <div className="info-view-body info-view-default">Hover over any element to see details.</div>
      )}
    </div>
  );
});
