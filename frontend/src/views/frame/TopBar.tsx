import { shownKeysOf } from '../../actions/keyTable';
import type { MouseEvent } from 'react';
import { usePerform } from '../../actions/usePerform';
import { PRODUCT_SITE } from '../../model/links';
import { usePage, usePageState } from '../../store/pageContext';
import type { PageState } from '../../store/state';
import { useHoverProps } from '../hover';
import { ViewSwitcher } from './ViewSwitcher';

/** The search box's key, as the key table states it. */
const SEARCH_KEYS = shownKeysOf('focusSearch')[0] ?? [];

const selectSearch = (s: PageState) => s.navigation.search;

export function TopBar() {
  const { ops, desktop } = usePage();
  const perform = usePerform();
  const hoverProps = useHoverProps();
  const search = usePageState(selectSearch);
  // Inside the shell the web view would open the link itself; the system's browser should.
  const openSite = (event: MouseEvent) => {
    if (!desktop) return;
    event.preventDefault();
    perform('openProductSite');
  };
  return (
    <header className="topbar">
      <div className="topbar-left">
        <ViewSwitcher />
      </div>
      <div className="topbar-right">
        <a className="app-brand" href={PRODUCT_SITE} target="_blank" rel="noreferrer" onClick={openSite}>
          Quillmore<sup className="brand-tm">™</sup>
        </a>
        <div className="search-wrapper" {...hoverProps('Search', `Filter tasks by name across all projects.\nShortcut: ${SEARCH_KEYS.join('+')}`)}>
          <input
            className="search-input"
            type="text"
            placeholder="Search..."
            value={search}
            onChange={(e) => ops.navigation.setSearch(e.target.value)}
          />
          {search ? (
            <button
              type="button"
              className="search-clear"
              aria-label="Clear search"
              onClick={() => ops.navigation.setSearch('')}
              {...hoverProps('Clear Search', 'Empty the search box.')}
            >
              ×
            </button>
          ) : (
            <span className="kbd-hint">
              {SEARCH_KEYS.map((key) => (
                <kbd key={key}>{key}</kbd>
              ))}
            </span>
          )}
        </div>
        <button
          type="button"
          className="text-btn gear-btn topbar-gear"
          onClick={() => perform('toggleSettings')}
          {...hoverProps('Settings', 'Configure app-wide display preferences.')}
        >
          ⚙
        </button>
      </div>
    </header>
  );
}
