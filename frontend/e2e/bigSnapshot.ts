// A large store for the rendering benchmark: open tasks spread evenly over many projects, each
// with `detail` checklist items, tags and lines of notes.
const uuid = (kind: number, n: number) => `00000000-0000-4000-8${kind}00-${String(n).padStart(12, '0')}`;

export function bigSnapshot(taskCount: number, projectCount: number, detail = 5) {
  const colors = ['slate', 'amber', 'teal', 'violet', 'cobalt', 'emerald'];
  const tags = ['hardware', 'software', 'marketing', 'urgent', 'design', 'travel', 'home', 'review', 'errand', 'finance'];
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
    notes: Array.from({ length: detail }, (_, n) => `Note line ${n + 1} of task ${i + 1}`).join('\n'),
    tags: Array.from({ length: Math.min(detail, tags.length) }, (_, n) => tags[(i + n) % tags.length]!),
    checklist: Array.from({ length: detail }, (_, n) => ({ id: uuid(4, i * detail + n), text: `Step ${n + 1}`, done: n % 2 === 0 })),
    sortOrder: Math.floor(i / projectCount),
  }));
  const tagDefinitions = tags.map((label, i) => ({ id: uuid(5, i), label, color: '#40e0cf', sortOrder: i }));
  return { areas, projects, headings: [], tasks, tagDefinitions, timeBlocks: [] };
}

/** The floor of a navigation: a static page of the same titles in the same columns, with only a mark of when it is laid out. */
export function staticTitlesPage(snapshot: ReturnType<typeof bigSnapshot>): string {
  const escape = (text: string) => text.replace(/[&<>]/g, (c) => `&#${c.charCodeAt(0)};`);
  const columns = snapshot.projects.map((project) => {
    const cards = snapshot.tasks.filter((t) => t.projectId === project.id).map((t) => `<div class="card">${escape(t.title)}</div>`);
    return `<section class="column"><h2>${escape(project.title)}</h2>${cards.join('')}</section>`;
  });
  return (
    '<!doctype html><html><head><meta charset="utf-8"><style>' +
    'body{margin:0;display:flex;gap:8px;overflow:auto;font-family:sans-serif}' +
    '.column{flex:none;width:280px;display:flex;flex-direction:column;gap:6px}.card{height:64px;border:1px solid #ccc;border-radius:6px}' +
    '</style></head><body>' +
    columns.join('') +
    '<script>document.body.offsetHeight;window.__floorAt=performance.now()</script></body></html>'
  );
}
