// Loaded after the real page's own module script for the week-of-use tests. Like the journey
// probe it only watches, clicking and answering nothing; what the page shows is written as
// headings of the Inbox project titled "week|<load>|<n>|<record>": the page holds no headings,
// so the records stay out of every view and list these tests use (the tag list included).
//
// Records: "ready:" once the first load has answered; "shown:<json>" each time what the page
// shows has settled after a change, with where a pointer would click the things the tests use;
// "pointer:<x>,<y>", where the pointer came to rest, so the test can map the page onto the
// screen.
import { watch } from './watching.js';

const internals = window.__QUILLMORE_INTERNALS__;

const LOAD = Math.random().toString(36).slice(2, 10);
let count = 0;
let written = Promise.resolve();
const record = (text) => {
  const title = `week|${LOAD}|${count++}|${text}`;
  written = written
    .then(() =>
      internals.invoke('create_heading', {
        projectId: 'project-inbox',
        title,
        sortOrder: count,
      }),
    )
    .catch(() => {});
  return written;
};

const rect = (element) => {
  const r = element.getBoundingClientRect();
  return [Math.round(r.left), Math.round(r.top), Math.round(r.width), Math.round(r.height)];
};
const text = (element) => (element?.textContent ?? '').trim();

// Every question the page put up since it loaded: one asked twice counts twice.
let asked = 0;
new MutationObserver((changes) => {
  for (const change of changes)
    for (const node of change.addedNodes)
      if (node instanceof Element && (node.matches('.confirm-overlay') || node.querySelector('.confirm-overlay'))) asked += 1;
}).observe(document.body, { childList: true, subtree: true });

// Where the things the tests click are, by kind and name.
function targets() {
  const found = {};
  const add = (kind, selector, name = text) => {
    for (const element of document.querySelectorAll(selector)) {
      const key = `${kind}:${name(element)}`;
      if (!(key in found)) found[key] = rect(element);
    }
  };
  add('answer', '.confirm-overlay .confirm-actions button');
  add('button', '.detail-panel button');
  add('project', '.sidebar-project', (e) => text(e.querySelector('.project-name')));
  add('area', '.sidebar-area-title', (e) => text(e.querySelector('span:not(.collapse-arrow-hover)')));
  add('check', '.detail-panel label', (e) => text(e));
  add('chip', '.tags-chip-label');
  add('chip-x', '.tags-chip-x', (e) => e.getAttribute('aria-label'));
  add('field', '.detail-panel input[aria-label]', (e) => e.getAttribute('aria-label'));
  add('card', '.task-card', (e) => text(e.querySelector('.card-title')));
  add('column', '.task-column .column-title');
  add('view', '.vt-btn', (e) => e.title);
  add('gear', '.topbar-gear', () => 'settings');
  add('gear', '.nav-gear', () => 'tags');
  add('block', '.tb-timeblock', (e) => text(e.querySelector('.tb-timeblock-title')));
  add('slot', '.tb-slot', (e) => String([...e.parentElement.children].indexOf(e)));
  return found;
}

function shownState() {
  const detail = document.querySelector('.detail-panel');
  return JSON.stringify({
    view: document.querySelector('.vt-btn.active')?.title ?? '',
    panel: detail?.querySelector('.settings-horizontal')
      ? 'settings'
      : detail?.querySelector('.tags-form-horizontal')
        ? 'tags'
        : detail?.querySelector('#project-title')
          ? 'project-form'
          : text(detail?.querySelector('.td-title-readonly')),
    question: text(document.querySelector('.confirm-overlay .confirm-message, .confirm-overlay p')),
    asked,
    notices: [...document.querySelectorAll('.toast')].map((e) => text(e.querySelector('span') ?? e)),
    hover: [...document.querySelectorAll('.info-view-title, .info-view-body')].map(text),
    timeline: [...document.querySelectorAll('.tl-label')].map(text),
    selectedBlocks: [...document.querySelectorAll('.tb-timeblock-selected .tb-timeblock-title')].map(text),
    targets: targets(),
  });
}

watch({ shownState, record }).catch((error) => record(`failed:${error}`));
