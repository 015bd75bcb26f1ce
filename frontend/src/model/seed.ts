import type { Area, Project, TagDef } from './types';
import { INBOX_AREA_ID, INBOX_PROJECT_ID } from './types';

/** What the page shows before the store has answered, and keeps when the first load fails. */
export const seedState: { areas: Area[]; projects: Project[] } = {
  areas: [{ id: INBOX_AREA_ID, title: 'Inbox', color: 'slate', collapsed: false, sortOrder: 0 }],
  projects: [{ id: INBOX_PROJECT_ID, areaId: INBOX_AREA_ID, title: 'Inbox', color: 'slate', sortOrder: 0, archived: false }],
};

/** Tags offered until the store returns definitions of its own. */
export const fallbackTags: TagDef[] = [
  { label: 'hardware', color: '#40e0cf' },
  { label: 'software', color: '#b7ea39' },
  { label: 'marketing', color: '#ff8bcc' },
  { label: 'urgent', color: '#ff6b5c' },
  { label: 'design', color: '#b07cff' },
];
