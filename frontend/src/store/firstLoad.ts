import type { Area, Project, Snapshot, TagDef, Task, TimeBlock } from '../model/types';
import { INBOX_AREA_ID, INBOX_PROJECT_ID } from '../model/types';
import { fallbackTags, seedState } from '../model/seed';
import { completeTask } from './taskPatch';

export interface Entities {
  areas: Area[];
  projects: Project[];
  tasks: Task[];
  tags: TagDef[];
  timeBlocks: TimeBlock[];
}

const listOf = <T>(value: T[] | undefined): T[] => (Array.isArray(value) ? value : []);

/** The client copy before the store has answered: the seed's Inbox and the fallback tags. */
export function seededEntities(): Entities {
  return {
    areas: seedState.areas.map((a) => ({ ...a })),
    projects: seedState.projects.map((p) => ({ ...p })),
    tasks: [],
    tags: fallbackTags.map((t) => ({ ...t })),
    timeBlocks: [],
  };
}

/** True for a store that holds at most the Inbox: the page offers the sample data. */
export function isFirstStart(snapshot: Snapshot): boolean {
  return listOf(snapshot.areas).length <= 1 && listOf(snapshot.projects).length <= 1 && listOf(snapshot.tasks).length === 0;
}

export function isEmptySnapshot(snapshot: Snapshot): boolean {
  return listOf(snapshot.areas).length + listOf(snapshot.projects).length + listOf(snapshot.tasks).length === 0;
}

/**
 * A store written before the Inbox had fixed ids may hold a project titled "Inbox" under another
 * id. The client copy gives it (and its area, when that is titled "Inbox") the fixed ids; nothing
 * is sent to the store.
 */
export function adoptInbox(areas: Area[], projects: Project[], tasks: Task[]): Pick<Entities, 'areas' | 'projects' | 'tasks'> {
  if (projects.some((p) => p.id === INBOX_PROJECT_ID)) return { areas, projects, tasks };
  const inbox = projects.find((p) => p.title === 'Inbox');
  if (!inbox) return { areas, projects, tasks };
  const oldProjectId = inbox.id;
  const oldArea = areas.find((a) => a.id === inbox.areaId);
  const areaMoves = oldArea !== undefined && oldArea.title === 'Inbox' && oldArea.id !== INBOX_AREA_ID;
  return {
    areas: areas.map((a) => (areaMoves && a === oldArea ? { ...a, id: INBOX_AREA_ID } : a)),
    projects: projects.map((p) => {
      if (p === inbox) return { ...p, id: INBOX_PROJECT_ID, areaId: INBOX_AREA_ID };
      // Siblings follow their renamed area, or they would belong to an area the page no longer holds.
      if (areaMoves && p.areaId === oldArea.id) return { ...p, areaId: INBOX_AREA_ID };
      return p;
    }),
    tasks: tasks.map((t) => (t.projectId === oldProjectId ? { ...t, projectId: INBOX_PROJECT_ID } : t)),
  };
}

/** The client copy after a first load that found something in the store. */
export function entitiesFromSnapshot(snapshot: Snapshot, current: Entities): Entities {
  const areas = listOf(snapshot.areas).length > 0 ? listOf(snapshot.areas) : current.areas;
  const projects = listOf(snapshot.projects).length > 0 ? listOf(snapshot.projects) : current.projects;
  const tasks = listOf(snapshot.tasks).map(completeTask);
  const adopted = adoptInbox(areas, projects, tasks);
  return {
    ...adopted,
    tags: listOf(snapshot.tagDefinitions).length > 0 ? listOf(snapshot.tagDefinitions) : current.tags,
    timeBlocks: Array.isArray(snapshot.timeBlocks) ? snapshot.timeBlocks : current.timeBlocks,
  };
}

/** The second load after an empty snapshot replaces only the lists that came back non-empty. */
export function entitiesFromRefetch(snapshot: Snapshot, current: Entities): Entities {
  const nonEmpty = <T>(list: T[] | undefined, fallback: T[]) => (listOf(list).length > 0 ? listOf(list) : fallback);
  return {
    areas: nonEmpty(snapshot.areas, current.areas),
    projects: nonEmpty(snapshot.projects, current.projects),
    tasks: listOf(snapshot.tasks).length > 0 ? listOf(snapshot.tasks).map(completeTask) : current.tasks,
    tags: nonEmpty(snapshot.tagDefinitions, current.tags),
    timeBlocks: nonEmpty(snapshot.timeBlocks, current.timeBlocks),
  };
}

/**
 * The client copy after a reload that must show exactly what the store holds (after a replacement
 * stopped part way): every list as stored, an empty store's Inbox from the seed, the tag list kept
 * since tags added meanwhile may still be on their way.
 */
export function entitiesAsStored(snapshot: Snapshot, current: Entities): Entities {
  const seeded = { ...current, areas: seedState.areas.map((a) => ({ ...a })), projects: seedState.projects.map((p) => ({ ...p })) };
  return { ...entitiesFromSnapshot(snapshot, seeded), tags: current.tags };
}

/** The client copy of exactly what the store answered, built as a first load builds it; nothing the page changed since survives. */
export function entitiesFromStore(snapshot: Snapshot): Entities {
  return entitiesFromSnapshot(snapshot, seededEntities());
}
