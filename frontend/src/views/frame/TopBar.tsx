import { memo, type MouseEvent } from 'react';
import type { View } from '../../prefs/prefs';
import { openWithSystem } from '../../native/opener';
import type { PanelType } from '../panelType';
import { useTools } from '../tools';
import { ViewSwitcher } from './ViewSwitcher';

export const PRODUCT_SITE = 'https://quillmore.app';

export interface TopBarProps {
  view: View;
  search: string;
  panelType: PanelType;
  hideTimelineView: boolean;
  hideTimeboxView: boolean;
}

export const TopBar = memo(function TopBar({ view, search, panelType, hideTimelineView, hideTimeboxView }: TopBarProps) {
  const { ops, hoverProps, desktop } = useTools();
  const openSite = (event: MouseEvent) => {
    if (!desktop) return;
    event.preventDefault();
    void openWithSystem(PRODUCT_SITE);
  };
  const toggleSettings = () => (panelType === 'appSettings' ? ops.closePanel() : ops.openPanel({ type: 'appSettings' }));
  return (
    <header className="topbar">
      <div className="topbar-left">
        <ViewSwitcher view={view} hideTimelineView={hideTimelineView} hideTimeboxView={hideTimeboxView} />
      </div>
      <div className="topbar-right">
        <a className="app-brand" href={PRODUCT_SITE} target="_blank" rel="noreferrer" onClick={openSite}>
          Quillmore<sup className="brand-tm">™</sup>
        </a>
        <div className="search-wrapper" {...hoverProps('Search', 'Filter tasks by name across all projects.\nShortcut: ⌘F')}>
          <input
            className="search-input"
            type="text"
            placeholder="Search..."
            value={search}
            onChange={(e) => ops.setSearch(e.target.value)}
          />
          {search ? (
            <button type="button" className="search-clear" title="Clear search" onClick={() => ops.setSearch('')}>
              ×
            </button>
          ) : (
            <span className="kbd-hint">
              <kbd>⌘</kbd>
              <kbd>F</kbd>
            </span>
          )}
        </div>
        <button
          type="button"
          className="text-btn gear-btn topbar-gear"
          onClick={toggleSettings}
          {...hoverProps('Settings', 'Configure app-wide display preferences.')}
        >
          ⚙
        </button>
      </div>
    </header>
  );
});
