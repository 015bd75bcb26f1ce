import type { KeyboardEvent, MouseEvent } from 'react';
import { TagIcon } from '../icons';
import { useTools } from '../tools';
import { shownFocusItems } from './focusItems';
import type { SidebarProps } from './Sidebar';

const stopping = (action: () => void) => (event: MouseEvent) => {
  event.stopPropagation();
  action();
};

export function FocusSection({ prefs, focus, tagFilter, counts, tagCounts, tags }: SidebarProps) {
  const { ops, hoverProps } = useTools();
  const open = !prefs.focusCollapsed;
  const tagsOpen = !prefs.tagFilterCollapsed;
  const chooseByKey = (key: Parameters<typeof ops.selectFocus>[0]) => (event: KeyboardEvent) => {
    if (event.key !== 'Enter' && event.key !== ' ') return;
    event.preventDefault();
    ops.selectFocus(key);
  };
  return (
    <div className="sidebar-section">
      <div
        className="sidebar-title-row"
        onClick={() => ops.setPrefs({ focusCollapsed: !prefs.focusCollapsed })}
        {...hoverProps('Focus', 'Quick filters for common task views.\nClick to collapse/expand.')}
      >
        <span className="sidebar-title">
          FOCUS <span className={open ? 'collapse-arrow-hover expanded' : 'collapse-arrow-hover'}>▶</span>
        </span>
        <button
          type="button"
          className="text-btn gear-btn"
          onClick={stopping(() => ops.openPanel({ type: 'focusSettings' }))}
          {...hoverProps('Focus Settings', 'Choose which focus filters to show.')}
        >
          ⚙
        </button>
      </div>
      {open && (
        <>
          {shownFocusItems(prefs.visibleFocusFilters, counts.overdue).map((item) => (
            <div
              key={item.key}
              className={item.key === focus ? 'nav-item nav-active' : 'nav-item'}
              data-focus={item.key}
              onClick={() => ops.selectFocus(item.key)}
              {...(item.focusable ? { role: 'button', tabIndex: 0, onKeyDown: chooseByKey(item.key) } : {})}
              {...hoverProps(item.label, item.help)}
            >
              <span className="nav-icon">{item.icon}</span>
              <span className={item.key === 'overdue' ? 'status-overdue' : undefined}>{item.label}</span>
              <span className="nav-count">{counts[item.key]}</span>
            </div>
          ))}
          <div
            className="nav-item"
            onClick={() => ops.setPrefs({ tagFilterCollapsed: !prefs.tagFilterCollapsed })}
            {...hoverProps('Tags', 'Filter tasks by tag.\nClick to expand/collapse.')}
          >
            <span className="nav-icon nav-icon-mono">
              <TagIcon />
            </span>
            <span>Tags</span>
            <span className={tagsOpen ? 'collapse-arrow-inline expanded' : 'collapse-arrow-inline'}>▶</span>
            <button
              type="button"
              className="text-btn gear-btn nav-gear"
              onClick={stopping(() => ops.openPanel({ type: 'tags' }))}
              {...hoverProps('Tag Settings', 'Manage tags and colors.')}
            >
              ⚙
            </button>
          </div>
          {tagsOpen &&
            tags.map((tag) => (
              <div
                key={tag.label}
                className={tag.label === tagFilter ? 'nav-item nav-item-nested nav-active' : 'nav-item nav-item-nested'}
                data-tag={tag.label}
                onClick={() => ops.toggleTagFilter(tag.label)}
                {...hoverProps(tag.label, `Click to filter by "${tag.label}".\nDrag onto a task card to add this tag.`)}
              >
                <span className="tag-dot" style={{ background: tag.color }} />
                <span>{tag.label}</span>
                <span className="nav-count">{tagCounts.get(tag.label) ?? 0}</span>
              </div>
            ))}
        </>
      )}
    </div>
  );
}
