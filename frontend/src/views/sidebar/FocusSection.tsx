import type { KeyboardEvent, MouseEvent } from 'react';
import type { FocusFilter } from '../../model/tables';
import { useOps } from '../../store/pageContext';
import { useHoverProps } from '../hover';
import { focusItems } from './focusItems';
import type { SidebarModel } from './useSidebarModel';
import { TagIcon } from '../icons';
import { tagDragSource } from '../dnd/tagDrop';

const stopping = (action: () => void) => (event: MouseEvent) => {
  event.stopPropagation();
  action();
};

export function FocusSection({ model }: { model: SidebarModel }) {
  const { focus, tagFilter, counts, tagCounts, lists } = model;
  const ops = useOps();
  const hoverProps = useHoverProps();
  const open = !model.focusCollapsed;
  const tagsOpen = !model.tagFilterCollapsed;
  const chooseByKey = (key: FocusFilter) => (event: KeyboardEvent) => {
    if (event.key !== 'Enter' && event.key !== ' ') return;
    event.preventDefault();
    ops.navigation.selectFocus(key);
  };
  return (
    <div className="sidebar-section">
      <div
        className="sidebar-title-row"
        onClick={() => ops.prefs.set({ focusCollapsed: open })}
        {...hoverProps('Focus', 'Quick filters for common task views.\nClick to collapse/expand.')}
      >
        <span className="sidebar-title">
          FOCUS <span className={open ? 'collapse-arrow-hover expanded' : 'collapse-arrow-hover'}>▶</span>
        </span>
        <button
          type="button"
          className="text-btn gear-btn"
          onClick={stopping(() => ops.panel.open({ type: 'focusSettings' }))}
          {...hoverProps('Focus Settings', 'Choose which focus filters to show.')}
        >
          ⚙
        </button>
      </div>
      {open && (
        <>
          {lists.focusFilters.map((key) => {
            const item = focusItems[key];
            return (
              <div
                key={key}
                className={key === focus ? 'nav-item nav-active' : 'nav-item'}
                data-focus={key}
                onClick={() => ops.navigation.selectFocus(key)}
                {...(item.focusable ? { role: 'button', tabIndex: 0, onKeyDown: chooseByKey(key) } : {})}
                {...hoverProps(item.label, item.help)}
              >
                <span className="nav-icon">{item.icon}</span>
                <span className={key === 'overdue' ? 'status-overdue' : undefined}>{item.label}</span>
                <span className="nav-count">{counts[key]}</span>
              </div>
            );
          })}
          <div
            className="nav-item"
            onClick={() => ops.prefs.set({ tagFilterCollapsed: tagsOpen })}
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
              onClick={stopping(() => ops.panel.open({ type: 'tags' }))}
              {...hoverProps('Tag Settings', 'Manage tags and colors.')}
            >
              ⚙
            </button>
          </div>
          {lists.tags.map((tag) => (
            <div
              key={tag.label}
              className={tag.label === tagFilter ? 'nav-item nav-item-nested nav-active' : 'nav-item nav-item-nested'}
              data-tag={tag.label}
              onClick={() => ops.navigation.toggleTagFilter(tag.label)}
              {...tagDragSource(tag.label)}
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
