// What the sidebar lists, derived once: the sidebar draws it and keyboard navigation walks it,
// so the two cannot disagree about what is on screen.
import type { Area, Project, TagDef } from '../model/types';
import { INBOX_AREA_ID } from '../model/types';
import { openTaskCount } from './counts';
import { focusFilterKeys, type FocusFilter } from '../model/tables';
import { bySortOrder, sameItems, tasksOfProject, type Lookups } from './lookups';

export interface SidebarInput {
  visibleFocusFilters: readonly FocusFilter[];
  overdueCount: number;
  focusCollapsed: boolean;
  tagFilterCollapsed: boolean;
  projectsCollapsed: boolean;
  collapsedAreas: ReadonlySet<string>;
  tags: readonly TagDef[];
  lookups: Lookups;
  /** A memoised `openTaskCount`, so a task change counts only its own project again. */
  openCount?: typeof openTaskCount;
}

export interface SidebarProjectRow {
  project: Project;
  /** Its open tasks. */
  openCount: number;
}

export interface SidebarAreaBlock {
  area: Area;
  /**
   * The Inbox area, listed only for the projects it holds besides the Inbox: it cannot be edited,
   * dragged or given projects here, but its projects can be opened and moved out.
   */
  inbox: boolean;
  /** False while the area's project list is folded away. */
  listed: boolean;
  /** Its projects that are not archived, by sortOrder; empty while not listed. */
  projects: SidebarProjectRow[];
}

export interface SidebarLists {
  /** The focus filters shown, in fixed order; Overdue only while a task is overdue. */
  focusFilters: FocusFilter[];
  /** The tags shown under the Tags row. */
  tags: readonly TagDef[];
  /** The areas but the Inbox area, by sortOrder; the Inbox area too while it holds other projects. */
  areas: SidebarAreaBlock[];
}

/** Each list is empty while its section is collapsed. */
export function sidebarLists(input: SidebarInput): SidebarLists {
  const openCount = input.openCount ?? openTaskCount;
  const focusFilters = input.focusCollapsed
    ? []
    : focusFilterKeys.filter((f) => input.visibleFocusFilters.includes(f) && (f !== 'overdue' || input.overdueCount > 0));
  const tags = input.focusCollapsed || input.tagFilterCollapsed ? [] : input.tags;
  const areas = input.projectsCollapsed
    ? []
    : [...input.lookups.listedAreas].sort(bySortOrder).map((area): SidebarAreaBlock => {
        const listed = !input.collapsedAreas.has(area.id);
        const inbox = area.id === INBOX_AREA_ID;
        const held = inbox ? input.lookups.inboxAreaProjects : [...(input.lookups.projectsByArea.get(area.id) ?? [])].sort(bySortOrder);
        const projects = listed ? held : [];
        return {
          area,
          inbox,
          listed,
          projects: projects.map((project) => ({
            project,
            openCount: openCount(tasksOfProject(input.lookups, project.id)),
          })),
        };
      });
  return { focusFilters, tags, areas };
}

/** Whether two lists show the same: the same filters and tags, and area by area the same projects with the same counts. */
export function sameSidebarLists(a: SidebarLists, b: SidebarLists): boolean {
  return (
    sameItems(a.focusFilters, b.focusFilters) &&
    sameItems(a.tags, b.tags) &&
    a.areas.length === b.areas.length &&
    a.areas.every((block, i) => {
      const other = b.areas[i]!;
      return (
        block.area === other.area &&
        block.inbox === other.inbox &&
        block.listed === other.listed &&
        block.projects.length === other.projects.length &&
        block.projects.every((row, j) => row.project === other.projects[j]!.project && row.openCount === other.projects[j]!.openCount)
      );
    })
  );
}

export type SidebarEntry =
  { kind: 'filter'; filter: FocusFilter } | { kind: 'tag'; label: string } | { kind: 'area'; id: string } | { kind: 'project'; id: string };

/** The sidebar entries in the order keyboard navigation walks them: top to bottom as drawn. */
export function sidebarEntries(lists: SidebarLists): SidebarEntry[] {
  return [
    ...lists.focusFilters.map((filter): SidebarEntry => ({ kind: 'filter', filter })),
    ...lists.tags.map((tag): SidebarEntry => ({ kind: 'tag', label: tag.label })),
    ...lists.areas.flatMap((block): SidebarEntry[] => [
      { kind: 'area', id: block.area.id },
      ...block.projects.map((row): SidebarEntry => ({ kind: 'project', id: row.project.id })),
    ]),
  ];
}

export function sidebarNavigation(input: SidebarInput): SidebarEntry[] {
  return sidebarEntries(sidebarLists(input));
}
