import { INBOX_PROJECT_ID, type Project } from '../model/types';

/** The projects a task can be moved to from its menu: every project but the Inbox and the archived ones, in list order. */
export function moveTargetProjects(projects: readonly Project[]): Project[] {
  return projects.filter((p) => p.id !== INBOX_PROJECT_ID && !p.archived);
}
