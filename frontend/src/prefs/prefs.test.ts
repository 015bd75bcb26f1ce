import { describe, expect, it } from 'vitest';
import { focusFilterKeys } from '../model/tables';
import {
  defaultPreferences,
  loadPreferences,
  loadView,
  parsePreferences,
  PREFS_KEY,
  savePreferences,
  serializePreferences,
  VIEW_KEY,
  type PrefStorage,
} from './prefs';

function memoryStorage(entries: Record<string, string> = {}): PrefStorage & { entries: Record<string, string> } {
  return {
    entries,
    getItem: (key) => entries[key] ?? null,
    setItem: (key, value) => {
      entries[key] = value;
    },
  };
}

const the27Keys = [
  'visibleFocusFilters',
  'cardDisplay',
  'tlDisplay',
  'tbDisplay',
  'tbStartHour',
  'tbEndHour',
  'theme',
  'hideInbox',
  'hideTimelineView',
  'hideTimeboxView',
  'tbClearDaily',
  'sidebarWidth',
  'sidebarCollapsed',
  'columnWidths',
  'columnOrder',
  'groupByArea',
  'hideEmptyColumns',
  'tlLabelWidth',
  'tbSidebarWidth',
  'uiScale',
  'badgeCount',
  'focusCollapsed',
  'projectsCollapsed',
  'tagFilterCollapsed',
  'sidebarCollapsedAreas',
  'tlCollapsedProjects',
  'navFilter',
];

describe('preference record', () => {
  it('writes all 27 keys in their order on a first start, then the known filter keys', () => {
    const storage = memoryStorage();
    savePreferences(storage, loadPreferences(storage));
    const saved = JSON.parse(storage.entries[PREFS_KEY]!);
    expect(Object.keys(saved)).toEqual([...the27Keys, 'knownFocusFilters']);
    expect(saved).toMatchObject({ uiScale: 1.3, theme: 'auto', hideEmptyColumns: true, tagFilterCollapsed: true, navFilter: 'anytime' });
    expect(saved.tlDisplay.showDueDate).toBe(false);
    expect(saved.cardDisplay.showWhenDate).toBe(false);
  });

  it.each([null, '{not json', '[1,2]', '"text"', '42', 'null'])('reads %j as an empty record', (text) => {
    expect(parsePreferences(text)).toEqual(defaultPreferences());
  });

  it('falls back key by key when a value has the wrong kind', () => {
    const prefs = parsePreferences(JSON.stringify({ theme: 'sepia', uiScale: '1.1', sidebarWidth: 240, badgeCount: 'all', hideInbox: 'yes' }));
    expect(prefs).toEqual({ ...defaultPreferences(), sidebarWidth: 240 });
  });

  it('lays saved display toggles over the defaults', () => {
    const prefs = parsePreferences(JSON.stringify({ cardDisplay: { showTags: false, showChecklist: 'no' } }));
    expect(prefs.cardDisplay).toEqual({ ...defaultPreferences().cardDisplay, showTags: false });
  });

  it('holds the collapsed id lists as sets and writes them back as arrays', () => {
    const prefs = parsePreferences(JSON.stringify({ sidebarCollapsedAreas: ['a1', 'a2'], tlCollapsedProjects: ['p1'] }));
    expect(prefs.sidebarCollapsedAreas).toEqual(new Set(['a1', 'a2']));
    expect(JSON.parse(serializePreferences(prefs)).tlCollapsedProjects).toEqual(['p1']);
  });

  it('reads the view, falling back to the Task View', () => {
    expect(loadView(memoryStorage({ [VIEW_KEY]: 'timebox' }))).toBe('timebox');
    expect(loadView(memoryStorage({ [VIEW_KEY]: 'calendar' }))).toBe('task');
    expect(loadView(memoryStorage())).toBe('task');
  });

  it('survives storage that throws', () => {
    const broken: PrefStorage = {
      getItem: () => {
        throw new Error('denied');
      },
      setItem: () => {
        throw new Error('quota');
      },
    };
    expect(loadPreferences(broken)).toEqual(defaultPreferences());
    expect(() => savePreferences(broken, defaultPreferences())).not.toThrow();
  });
});

describe('visible focus filters across reloads', () => {
  const reload = (visible: string[]) => {
    const storage = memoryStorage();
    savePreferences(storage, { ...defaultPreferences(), visibleFocusFilters: visible as never });
    return loadPreferences(storage).visibleFocusFilters;
  };

  it('keeps a filter the user hid hidden', () => {
    expect(reload(['today', 'anytime', 'logbook'])).toEqual(['today', 'anytime', 'logbook']);
    expect(reload([])).toEqual([]);
  });

  it('shows filters the saved record has never seen, in the fixed order', () => {
    const saved = JSON.stringify({
      visibleFocusFilters: ['logbook', 'today'],
      knownFocusFilters: ['today', 'upcoming', 'anytime', 'someday', 'logbook'],
    });
    expect(parsePreferences(saved).visibleFocusFilters).toEqual(['today', 'in_progress', 'logbook', 'overdue']);
  });

  it('reads the old "inbox" key as "anytime"', () => {
    const saved = JSON.stringify({
      visibleFocusFilters: ['inbox', 'today'],
      knownFocusFilters: ['inbox', 'today', 'upcoming', 'someday', 'in_progress', 'logbook', 'overdue'],
    });
    expect(parsePreferences(saved).visibleFocusFilters).toEqual(['today', 'anytime']);
  });

  it('completes a list saved before the known keys were recorded', () => {
    expect(parsePreferences(JSON.stringify({ visibleFocusFilters: ['inbox'] })).visibleFocusFilters).toEqual([...focusFilterKeys]);
    expect(parsePreferences(JSON.stringify({ visibleFocusFilters: 'today' })).visibleFocusFilters).toEqual([...focusFilterKeys]);
  });
});
