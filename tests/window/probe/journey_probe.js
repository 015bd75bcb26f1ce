// Loaded after the real page's own module script for the journey tests. It only watches: it
// answers no question and clicks nothing, so what happens is what the test's keys and pointer
// did. It writes what the page shows as tag definitions, labelled
// "journey|<load>|<n>|<record>": no journey touches the tag list, and unlike tasks these
// records stay out of what the journeys compare (the views' tasks, a CSV export).
//
// Records: "ready:<json>" once per page load, when the first load has answered (the Inbox
// column or the first-run question is drawn); "shown:<json>" each time what the page shows
// (its notices included) has settled after a change; "pointer:<x>,<y>", where the pointer
// came to rest in the page after it moved, so the test can map page coordinates onto the
// screen.
import { watch } from './watching.js';

const internals = window.__QUILLMORE_INTERNALS__;

const LOAD = Math.random().toString(36).slice(2, 10);
let count = 0;
let written = Promise.resolve();
// One record at a time, so their order in the table is the order they were made in.
const record = (text) => {
  const label = `journey|${LOAD}|${count++}|${text}`;
  written = written.then(() => internals.invoke('create_tag', { label, color: '#000000' })).catch(() => {});
  return written;
};

// The task titles each view draws, by the view's button title.
const TITLES = {
  'Task View': '.task-card .card-title',
  'Timeline View': '.tl-block .tl-block-title',
  'Timebox View': '.tb-task-title, .tb-block-title',
};

const rect = (element) => {
  const r = element.getBoundingClientRect();
  return [Math.round(r.left), Math.round(r.top), Math.round(r.width), Math.round(r.height)];
};

// The buttons and check boxes of the dialog shown over the page, by their text, where a
// pointer would click them.
function dialogTargets() {
  const targets = {};
  for (const element of document.querySelectorAll('.confirm-overlay button, .confirm-overlay input[type="checkbox"]')) {
    const name = (element.closest('label') ?? element).textContent.trim();
    if (name) targets[name] = rect(element);
  }
  return targets;
}

function shownState() {
  const view = document.querySelector('.vt-btn.active')?.title ?? '';
  const titles = TITLES[view] ? [...new Set([...document.querySelectorAll(TITLES[view])].map((e) => e.textContent))].sort() : [];
  const detail = document.querySelector('.detail-panel');
  return JSON.stringify({
    view,
    titles,
    panel: detail?.querySelector('.td-title-input') ? 'task-form' : detail?.querySelector('.task-detail') ? 'task' : 'none',
    focus: document.activeElement?.className ?? '',
    dialog: dialogTargets(),
    notices: [...document.querySelectorAll('.toast > span')].map((e) => e.textContent),
  });
}

watch({ shownState, record, ready: () => JSON.stringify({ width: window.innerWidth, height: window.innerHeight }) }).catch((error) => record(`failed:${error}`));
