// Props for the planner components in tests: plain values and recording callbacks.
import { createEvent, fireEvent } from '@testing-library/react';
import { vi } from 'vitest';
import type { Project, Task, TimeBlock } from '../model/types';
import { defaultPreferences } from '../prefs/prefs';
import { listRuns } from '../rules/timebox/listRuns';
import { gridOf } from '../rules/timebox/slots';
import { timeboxSummary } from '../rules/timebox/summary';
import type { ShownTaskBlock } from '../rules/timebox/dayBlocks';
import type { TimeboxViewProps } from '../views/timebox/TimeboxView';

export const TODAY = '2026-03-04';
export const SLOT_HEIGHT = 40;

export function viewProps(data: {
  tasks?: Task[];
  projects?: Project[];
  taskBlocks?: ShownTaskBlock[];
  freeBlocks?: TimeBlock[];
  more?: Partial<TimeboxViewProps>;
}): TimeboxViewProps {
  const grid = gridOf(9, 17);
  return {
    runs: listRuns(data.tasks ?? [], TODAY),
    projectById: new Map((data.projects ?? []).map((p) => [p.id, p])),
    selectedTaskId: undefined,
    display: defaultPreferences().tbDisplay,
    today: TODAY,
    tagColors: new Map([['urgent', '#ff6b5c']]),
    hoverProps: vi.fn((_title: string, _body: string) => ({ onMouseEnter: vi.fn(), onMouseLeave: vi.fn() })),
    sidebarWidth: 280,
    onSidebarResizeStart: vi.fn(),
    onSidebarResizeReset: vi.fn(),
    summary: timeboxSummary(0, 0, [], grid),
    grid,
    slotHeight: SLOT_HEIGHT,
    dropIndex: null,
    preview: null,
    nowMinute: 8 * 60,
    taskBlocks: data.taskBlocks ?? [],
    freeBlocks: data.freeBlocks ?? [],
    selectedFreeBlockId: null,
    editingFreeBlockId: null,
    onScheduleAreaHeight: vi.fn(),
    cardCallbacks: {
      onOpenTask: vi.fn(),
      onTaskMenu: vi.fn(),
      onTaskDragStart: vi.fn(),
      onTaskDragEnd: vi.fn(),
      onTagDrop: vi.fn(),
    },
    gridCallbacks: {
      onCreateFreeBlock: vi.fn(),
      onSlotDragOver: vi.fn(() => true),
      onSlotDragLeave: vi.fn(),
      onSlotDrop: vi.fn(),
      onEmptyRelease: vi.fn(),
      blockDragActive: vi.fn(() => false),
    },
    taskBlockCallbacks: {
      onOpenTask: vi.fn(),
      onTaskMenu: vi.fn(),
      onDragStart: vi.fn(),
      onDragEnd: vi.fn(),
      onUnschedule: vi.fn(),
      onTagDrop: vi.fn(),
      onResizeStart: vi.fn(),
      onResizeSteps: vi.fn(),
      onResizeEnd: vi.fn(),
    },
    freeBlockCallbacks: {
      onSelect: vi.fn(),
      onDragStart: vi.fn(),
      onDragEnd: vi.fn(),
      onStartRename: vi.fn(),
      onRename: vi.fn(),
      onCycleColor: vi.fn(),
      onDelete: vi.fn(),
      onResizeStart: vi.fn(),
      onResizeSteps: vi.fn(),
      onResizeEnd: vi.fn(),
    },
    ...data.more,
  };
}

/** A drag event's transfer object, which jsdom does not make. */
export function transfer() {
  const data: Record<string, string> = {};
  return {
    setData: (type: string, value: string) => void (data[type] = value),
    getData: (type: string) => data[type] ?? '',
    data,
    effectAllowed: '',
    dropEffect: '',
  };
}

/** jsdom has no drag events; a plain event carries the pointer position and the transfer object. */
export function fireGridDrag(
  target: Element,
  kind: 'dragOver' | 'drop' | 'dragLeave',
  clientY: number,
  dataTransfer: ReturnType<typeof transfer>,
  relatedTarget: Element | null = null,
) {
  const event = createEvent[kind](target);
  Object.defineProperties(event, { clientY: { value: clientY }, dataTransfer: { value: dataTransfer }, relatedTarget: { value: relatedTarget } });
  return fireEvent(target, event);
}
