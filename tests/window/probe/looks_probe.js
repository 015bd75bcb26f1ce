// Loaded after the real page's own module script for the looks tests. It only watches: the test's
// keys and pointer do everything, and the test judges what the screen shows. The probe tells the
// test where things are, writing records as tag definitions labelled "looks|<load>|<n>|<record>".
//
// Records: "ready:" once per page load, when the Inbox column or the first-run question is drawn;
// "shown:<json>" each time what the page shows has settled after a change; "pointer:<x>,<y>",
// where the pointer came to rest in the page, so the test can map page onto screen coordinates.
import { watch } from './watching.js';

const internals = window.__QUILLMORE_INTERNALS__;

const LOAD = Math.random().toString(36).slice(2, 10);
let count = 0;
let written = Promise.resolve();
// One record at a time, so their order in the table is the order they were made in.
const record = (text) => {
  const label = `looks|${LOAD}|${count++}|${text}`;
  written = written.then(() => internals.invoke('create_tag', { label, color: '#000000' })).catch(() => {});
  return written;
};

const rect = (element) => {
  const r = element.getBoundingClientRect();
  return [Math.round(r.left), Math.round(r.top), Math.round(r.width), Math.round(r.height)];
};

// Elements under `selector` by their text (or label), where a pointer would find them.
function byText(selector) {
  const found = {};
  for (const element of document.querySelectorAll(selector)) {
    const name = (element.getAttribute('aria-label') ?? element.textContent ?? '').trim();
    if (name) found[name] = rect(element);
  }
  return found;
}

// Each month label of the timeline's header in sight, with the day names of its day and the days
// after it that it may reach over.
function monthLabels() {
  const scroll = document.querySelector('.tl-scroll')?.getBoundingClientRect();
  if (!scroll) return [];
  return [...document.querySelectorAll('.tl-month-label')]
    .filter((label) => {
      const r = label.getBoundingClientRect();
      return r.left >= scroll.left && r.right <= scroll.right;
    })
    .map((label) => {
      const names = [];
      for (let cell = label.closest('.tl-day-header'); cell && names.length < 5; cell = cell.nextElementSibling) {
        const name = cell.querySelector('.tl-day-name');
        if (name) names.push(rect(name));
      }
      return { text: label.textContent, rect: rect(label), names };
    });
}

function shownState() {
  const focused = document.activeElement;
  return JSON.stringify({
    theme: document.documentElement.dataset.theme ?? '',
    dialog: byText('.confirm-overlay button'),
    cards: byText('.task-card .card-title'),
    menu: byText('.context-menu [role="menuitem"]'),
    zoom: byText('.tl-zoom button'),
    dayWidth: document.querySelector('.tl-grid')?.style.getPropertyValue('--day-width') ?? '',
    months: monthLabels(),
    panel: byText('.detail-panel button'),
    views: Object.fromEntries([...document.querySelectorAll('.vt-btn')].map((e) => [e.title, rect(e)])),
    dates: byText('.detail-panel input[type="date"]'),
    dateValues: Object.fromEntries([...document.querySelectorAll('.detail-panel input[type="date"]')].map((e) => [e.getAttribute('aria-label'), e.value])),
    ring: focused && focused !== document.body ? `${focused.matches(':focus-visible')} ${getComputedStyle(focused).outlineStyle} ${getComputedStyle(focused).outlineColor}` : '',
    hover: document.querySelector('.info-view-title')?.textContent ?? '',
    focus: focused && focused !== document.body ? `${focused.tagName.toLowerCase()}:${(focused.textContent ?? '').trim().slice(0, 40)}:${focused.className}` : '',
  });
}

watch({ shownState, record }).catch((error) => record(`failed:${error}`));
