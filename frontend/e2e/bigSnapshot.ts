// A large store for the rendering benchmark: open tasks spread evenly over many projects.
const uuid = (kind: number, n: number) => `00000000-0000-4000-8${kind}00-${String(n).padStart(12, '0')}`;

export function bigSnapshot(taskCount: number, projectCount: number) {
  const colors = ['slate', 'amber', 'teal', 'violet', 'cobalt', 'emerald'];
  const tags = ['hardware', 'software', 'marketing', 'urgent', 'design'];
  const areas = [
    { id: 'area-inbox', title: 'Inbox', color: 'slate', collapsed: false, sortOrder: 0 },
    ...Array.from({ length: 4 }, (_, i) => ({ id: uuid(1, i), title: `Area ${i + 1}`, color: colors[i % 6], collapsed: false, sortOrder: i + 1 })),
  ];
  const projects = [
    { id: 'project-inbox', areaId: 'area-inbox', title: 'Inbox', color: 'slate', sortOrder: 0, archived: false },
    ...Array.from({ length: projectCount }, (_, i) => ({
      id: uuid(2, i),
      areaId: areas[1 + (i % 4)]!.id,
      title: `Project ${i + 1}`,
      color: colors[i % 6],
      sortOrder: i + 1,
      archived: false,
    })),
  ];
  const tasks = Array.from({ length: taskCount }, (_, i) => ({
    id: uuid(3, i),
    projectId: projects[1 + (i % projectCount)]!.id,
    title: `Task number ${i + 1}`,
    status: i % 7 === 0 ? 'in_progress' : 'open',
    ...(i % 3 === 0 ? { deadline: `2030-0${1 + (i % 9)}-1${i % 10}` } : {}),
    ...(i % 5 === 0 ? { when: 'Today' } : {}),
    ...(i % 4 === 0 ? { notes: 'Some notes' } : {}),
    tags: i % 2 === 0 ? [tags[i % 5]!, tags[(i + 1) % 5]!, tags[(i + 2) % 5]!] : [],
    checklist: i % 6 === 0 ? [{ id: uuid(4, i), text: 'step', done: false }] : [],
    sortOrder: Math.floor(i / projectCount),
  }));
  const tagDefinitions = tags.map((label, i) => ({ id: uuid(5, i), label, color: '#40e0cf', sortOrder: i }));
  return { areas, projects, headings: [], tasks, tagDefinitions, timeBlocks: [] };
}
