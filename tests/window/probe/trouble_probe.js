// Loaded after the real page's own module script for the store-trouble tests. It only watches,
// and it cannot write what it sees into the database, whose disk the test fills: it writes it
// as one JSON text to the file named by the tag labelled "trouble|<path>" that the test put in
// the store before the start (a folder outside the data folder, inside the page's write grant).
//
// The JSON: `ready` once the first load has answered; the shown task cards' titles; `mark`, the
// status bar's mark of refused changes (null without one); `toasts`; `targets`, where a pointer
// would click the controls the test uses; `dialog`, the question shown and its buttons; and
// `pointer`, where the pointer last came to rest in the page.
const internals = window.__QUILLMORE_INTERNALS__;

const rect = (element) => {
  if (!element) return null;
  const r = element.getBoundingClientRect();
  return [Math.round(r.left), Math.round(r.top), Math.round(r.width), Math.round(r.height)];
};

const buttonNamed = (root, name) => [...(root?.querySelectorAll('button') ?? [])].find((b) => b.textContent.trim() === name);

let pointer = null;
window.addEventListener('mousemove', (event) => {
  pointer = [Math.round(event.clientX), Math.round(event.clientY)];
});

function shown() {
  const detail = document.querySelector('.task-detail');
  const overlay = document.querySelector('.confirm-overlay');
  const dialog = {};
  for (const button of overlay?.querySelectorAll('button') ?? []) dialog[button.textContent.trim()] = rect(button);
  return JSON.stringify({
    ready: document.querySelector('.task-column[data-project-id="project-inbox"]') !== null,
    titles: [...document.querySelectorAll('.task-card .card-title')].map((e) => e.textContent),
    mark: document.querySelector('.status-unsaved')?.textContent ?? null,
    toasts: [...document.querySelectorAll('.toast span')].map((e) => e.textContent),
    question: overlay?.querySelector('.confirm-message')?.textContent ?? null,
    dialog,
    targets: {
      card: rect(document.querySelector('.task-card')),
      edit: rect(buttonNamed(detail, 'Edit')),
      title: rect(detail?.querySelector('.td-title-input')),
      save: rect(buttonNamed(detail, 'Save')),
    },
    pointer,
  });
}

async function probe() {
  const snapshot = await internals.invoke('load_all');
  const named = (snapshot.tagDefinitions ?? []).find((t) => t.label.startsWith('trouble|'));
  if (!named) return;
  const path = named.label.slice('trouble|'.length);
  let last = '';
  let writing = false;
  setInterval(() => {
    const now = shown();
    if (now === last || writing) return;
    writing = true;
    internals
      .invoke('plugin:fs|write_text_file', { path, contents: now })
      .then(() => (last = now))
      .catch(() => {})
      .finally(() => (writing = false));
  }, 100);
}

void probe();
