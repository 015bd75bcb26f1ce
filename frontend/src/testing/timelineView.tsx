// A timeline over plain values with recording handlers, for the component tests.
import { render } from '@testing-library/react';
import { vi } from 'vitest';
import type { Area, Project, Task } from '../model/types';
import { defaultPreferences, type DisplayToggles } from '../prefs/prefs';
import { buildLookups } from '../rules/lookups';
import { timelineRows } from '../rules/timeline/rowList';
import { timelineDays } from '../rules/timeline/dayRange';
import { inboxArea, inboxProject } from './fixtures';
import { createBarPreviews } from '../views/timeline/barPreview';
import type { DropHandlers, TimelineHandlers } from '../views/timeline/handlers';
import { TimelineView, type TimelineViewProps } from '../views/timeline/TimelineView';

export const today = '2026-03-15';

export function recordingHandlers() {
  const hovers: [string, string][] = [];
  const drop = (): DropHandlers => ({ onDragOver: vi.fn(), onDragLeave: vi.fn(), onDrop: vi.fn() });
  const handlers = {
    hoverProps: (title: string, body: string) => ({ onMouseEnter: () => void hovers.push([title, body]), onMouseLeave: () => {} }),
    hoverEnd: vi.fn(),
    zoom: vi.fn(),
    startLabelResize: vi.fn(),
    resetLabelWidth: vi.fn(),
    labelClick: vi.fn(),
    barClick: vi.fn(),
    taskContextMenu: vi.fn(),
    taskDragStart: vi.fn(),
    taskDragEnd: vi.fn(),
    taskDrop: vi.fn<TimelineHandlers['taskDrop']>(drop),
    tagDrop: vi.fn<TimelineHandlers['tagDrop']>(drop),
    barMouseDown: vi.fn(),
    edgeMouseDown: vi.fn(),
    toggleChecklistExpansion: vi.fn(),
    toggleChecklistItem: vi.fn(),
  } satisfies TimelineHandlers;
  return { handlers, hovers };
}

export interface TimelineFixture {
  areas?: Area[];
  projects?: Project[];
  tasks: Task[];
  collapsed?: string[];
  display?: Partial<DisplayToggles>;
  props?: Partial<TimelineViewProps>;
}

/** The props the wiring would give the view for this state, with the Inbox always present. */
export function timelineProps(fixture: TimelineFixture, handlers: TimelineHandlers): TimelineViewProps {
  const areas = [inboxArea, ...(fixture.areas ?? [])];
  const projects = [inboxProject, ...(fixture.projects ?? [])];
  const lookups = buildLookups(areas, projects, fixture.tasks, []);
  const rows = timelineRows({
    areas,
    lookups,
    filter: { focus: 'anytime', today },
    search: '',
    hideInbox: false,
    collapsedProjects: new Set(fixture.collapsed ?? []),
  });
  return {
    range: timelineDays(fixture.tasks, today),
    rows,
    today,
    zoom: 2,
    labelWidth: 380,
    display: { ...defaultPreferences().tlDisplay, ...fixture.display },
    selectedTaskId: undefined,
    checklistExpansion: new Set(),
    inboxArea,
    projectById: lookups.projectById,
    tagColors: new Map([['urgent', '#ff6b5c']]),
    scrollKey: 'timeline',
    handlers,
    previews: createBarPreviews(),
    ...fixture.props,
  };
}

export function renderTimeline(fixture: TimelineFixture) {
  const { handlers, hovers } = recordingHandlers();
  const props = timelineProps(fixture, handlers);
  const view = render(<TimelineView {...props} />);
  const rerender = (changes: Partial<TimelineViewProps>) => view.rerender(<TimelineView {...props} {...changes} />);
  return { view, props, handlers, hovers, rerender };
}

export const bar = (taskId: string) => document.querySelector<HTMLElement>(`.tl-block[data-task-id="${taskId}"]`);
export const label = (taskId: string) => document.querySelector<HTMLElement>(`.tl-label-task[data-task-id="${taskId}"]`);
