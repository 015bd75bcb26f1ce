// Every data call with examples of its parameters, and what each example sends either way. The
// build writes them out for quillmore-http's tests, which walk each request through the twin's
// routes and expect the command and arguments the desktop bridge sends: a call or a route that
// one side changes alone fails there. A call added to the table needs its examples here first.
import type { Task } from '../model/types';
import { callRow } from './calls';
import { sentRequest, type SentRequest } from './http';
import { dataApiMethods, type DataApi, type DataApiMethod } from './types';

type Examples = { [K in DataApiMethod]: Parameters<DataApi[K]>[] };

// The ids hold what a path segment must carry whole: a slash, a percent sign and an encoded
// slash as text, spaces, letters beyond ASCII, and the characters that end a path.
const task: Task = {
  id: 't/1',
  projectId: 'p 1',
  title: 'Grüße ✓',
  status: 'open',
  deadline: '2027-01-04',
  notes: '50% done',
  tags: ['g/1'],
  checklist: [{ id: 'c%1', text: 'first', done: false }],
  sortOrder: 3,
};

export const callExamples: Examples = {
  loadAll: [[]],
  createArea: [
    [{ id: 'a/1', title: 'Area', color: 'teal', collapsed: false, sortOrder: 2, description: 'what for' }],
    [{ id: 'a 2', title: 'Bare', color: 'teal', collapsed: true, sortOrder: 0 }],
  ],
  updateArea: [['a/1', { title: 'Renamed', description: undefined }]],
  deleteArea: [['50%']],
  createProject: [[{ id: 'p 1', areaId: 'a/1', title: 'Project', color: 'teal', sortOrder: 1, archived: false, description: 'd' }]],
  updateProject: [['p 1', { archived: true, areaId: '%2F' }]],
  deleteProject: [['%2F']],
  createHeading: [[{ id: 'h?1', projectId: 'p 1', title: 'Heading', sortOrder: 0 }]],
  updateHeading: [['h?1', { title: 'Renamed' }]],
  deleteHeading: [['h#1']],
  createTask: [[task]],
  updateTask: [
    ['Grüße ✓', { title: 'T', deadline: undefined, when: null, tags: ['a', 'b'] }],
    ['../t', { status: 'completed' }],
  ],
  deleteTask: [['q?x#y']],
  createChecklistItem: [['t/1', { id: 'c%1', text: 'x', done: false }]],
  updateChecklistItem: [['t/1', 'c%1', { done: true, text: 'plus+sign' }]],
  deleteChecklistItem: [['t/1', 'c/2']],
  replaceTags: [
    [
      [
        { id: 'g/1', label: 'a', color: '#000000', sortOrder: 0 },
        { label: 'b', color: '#111111' },
      ],
    ],
    [[]],
  ],
  createTag: [[{ label: 'new', color: '#222222' }]],
  updateTag: [['g/1', { label: 'c', sortOrder: 4 }]],
  deleteTag: [['g/1']],
  createTimeBlock: [
    [{ id: 'b/1', title: 'Linked', startSlot: 2, endSlot: 5, color: '#333333', taskId: 't/1', date: '2027-01-04' }],
    [{ id: 'b 2', title: 'Free', startSlot: 0, endSlot: 1, color: '#333333', taskId: '', date: '' }],
    [{ id: 'b%3', title: 'Free', startSlot: 6, endSlot: 8, color: '#333333' }],
  ],
  updateTimeBlock: [['b/1', { endSlot: 4, taskId: undefined }]],
  deleteTimeBlock: [['b/1']],
  importRecords: [
    [
      {
        replaceExisting: true,
        areas: [{ id: 'a/1', title: 'Area', color: 'teal', collapsed: false, sortOrder: 0 }],
        projects: [{ id: 'p 1', areaId: 'a/1', title: 'Project', color: 'teal', sortOrder: 0 }],
        tasks: [task],
      },
    ],
  ],
};

/** One example of one call: what the desktop bridge invokes, and what the HTTP twin is sent. */
export interface ExportedCall {
  call: DataApiMethod;
  command: string;
  /** The argument object as it travels: members without a value are left out. */
  args: Record<string, unknown>;
  request: SentRequest;
}

export function exportedCalls(): ExportedCall[] {
  return dataApiMethods.flatMap((call) =>
    (callExamples[call] as unknown[][]).map((params) => {
      const row = callRow(call);
      const args = JSON.parse(JSON.stringify(row.args(...params) ?? {})) as Record<string, unknown>;
      return { call, command: row.command, args, request: sentRequest(call, params) };
    }),
  );
}
