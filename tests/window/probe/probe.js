// Loaded after the real page's own module script. Once the page has shown its Inbox column
// (which it does only after its first load has answered), this records what the page put on
// screen, and every menu-new-task event it hears, as tasks the real-page tests read back from
// the database. From then on it also records each change of what the page shows (panel, view,
// sidebar, scale, the Quick Add text), where the first pointer move lands in the page, where
// the cards and columns are, and whether a right-click's default was prevented.
const internals = window.__QUILLMORE_INTERNALS__;

const record = (title) =>
  internals.invoke('create_task', { data: { projectId: 'project-inbox', title } });

const INBOX = '.task-column[data-project-id="project-inbox"]';

// Resolves with the first element matching `selector` once the page draws it, or rejects after `ms`.
function shown(selector, ms) {
  return new Promise((resolve, reject) => {
    const found = () => {
      const element = document.querySelector(selector);
      if (!element) return false;
      observer.disconnect();
      clearTimeout(timer);
      resolve(element);
      return true;
    };
    const observer = new MutationObserver(found);
    const timer = setTimeout(() => {
      observer.disconnect();
      reject(new Error(`no ${selector}; the page shows: ${document.body.innerText.slice(0, 200)}`));
    }, ms);
    if (!found()) observer.observe(document.body, { childList: true, subtree: true });
  });
}

// Resolves once `element` has gone `quietMs` without a change (or after `maxMs` regardless):
// the page may draw a column's cards a little after the column itself.
function settled(element, quietMs, maxMs) {
  return new Promise((resolve) => {
    let quiet;
    const done = () => {
      observer.disconnect();
      clearTimeout(quiet);
      clearTimeout(limit);
      resolve();
    };
    const observer = new MutationObserver(() => {
      clearTimeout(quiet);
      quiet = setTimeout(done, quietMs);
    });
    const limit = setTimeout(done, maxMs);
    quiet = setTimeout(done, quietMs);
    observer.observe(element, { childList: true, subtree: true, characterData: true });
  });
}

// Listens the way the page's own event module does: a callback handle, then the listen command.
function listen(event, handler) {
  const handle = internals.transformCallback(handler);
  return internals.invoke('plugin:event|listen', { event, target: { kind: 'Any' }, handler: handle });
}

// The task the timeline test puts in the Inbox before a start; its bar is dragged with the pointer.
const DRAG_TITLE = 'timeline-drag-me';

// Shows the timeline and records where the drag task's bar is, in page coordinates, and then
// where the first pointer move lands, so the test can map window coordinates onto the page.
async function reportTimelineBar(column) {
  const card = [...column.querySelectorAll('.task-card')].find((c) => c.querySelector('.card-title')?.textContent === DRAG_TITLE);
  if (!card) return;
  document.querySelector('.vt-btn[title="Timeline View"]').click();
  const bar = await shown(`.tl-block[data-task-id="${card.dataset.taskId}"]`, 10000);
  await settled(document.querySelector('.timeline-view'), 300, 3000);
  document.addEventListener(
    'mousemove',
    (event) => void record(`probe-pointer:${Math.round(event.clientX)},${Math.round(event.clientY)}`),
    { once: true },
  );
  const r = bar.getBoundingClientRect();
  await record(`probe-bar:${Math.round(r.left)},${Math.round(r.top)},${Math.round(r.width)},${Math.round(r.height)}`);
}

// What the page shows, in a few words a test can look for.
function shownState() {
  const detail = document.querySelector('.detail-panel');
  let panel = 'none';
  if (detail?.querySelector('[placeholder="Task title..."]')) panel = 'task-form';
  else if (detail?.querySelector('#project-title')) panel = 'project-form';
  else if (detail?.querySelector('#area-title')) panel = 'area-form';
  const sidebar = document.querySelector('.sidebar');
  return JSON.stringify({
    panel,
    view: document.querySelector('.vt-btn.active')?.title ?? '',
    sidebar: sidebar && sidebar.getBoundingClientRect().width === 0 ? 'collapsed' : 'shown',
    scale: document.documentElement.style.getPropertyValue('--font-scale'),
    quickAdd: document.querySelector('[placeholder="Quick Add"]')?.value ?? '',
    focus: document.activeElement?.className ?? '',
    // The dialog that holds the keyboard, and the keys the shortcuts dialog names.
    dialog: [...document.querySelectorAll('[aria-modal="true"]')].at(-1)?.className ?? '',
    shortcutKeys: [...new Set([...document.querySelectorAll('.shortcuts-modal kbd')].map((k) => k.textContent))].join(' '),
    // How much of the page's text is selected, and of the focused field's.
    pageSelection: String(window.getSelection() ?? '').length,
    fieldSelection: 'selectionEnd' in (document.activeElement ?? {}) ? (document.activeElement.selectionEnd ?? 0) - (document.activeElement.selectionStart ?? 0) : 0,
  });
}

function recordChanges() {
  let last = '';
  const check = () => {
    const now = shownState();
    if (now !== last) {
      last = now;
      void record(`state:${now}`);
    }
  };
  check();
  setInterval(check, 100);
}

// Where the cards and columns are, in the page's coordinates, once they have been drawn.
function layout() {
  const rect = (el) => {
    const r = el.getBoundingClientRect();
    return [Math.round(r.left), Math.round(r.top), Math.round(r.width), Math.round(r.height)];
  };
  const of = (selector, key) =>
    Object.fromEntries([...document.querySelectorAll(selector)].map((el) => [el.dataset[key], rect(el)]));
  const quickAdd = document.querySelector('[placeholder="Quick Add"]');
  const title = document.querySelector('.column-title');
  return JSON.stringify({
    cards: of('.task-card', 'taskId'),
    columns: of('.task-column', 'projectId'),
    quickAdd: quickAdd ? rect(quickAdd) : null,
    columnTitle: title ? rect(title) : null,
  });
}

function recordPointerAndRightClicks() {
  window.addEventListener(
    'mousemove',
    (event) => void record(`pointer:${Math.round(event.clientX)},${Math.round(event.clientY)}`),
    { once: true },
  );
  // Added after the page's own handler, so it sees what that one decided.
  window.addEventListener('contextmenu', (event) => void record(`contextmenu-prevented:${event.defaultPrevented}`));
}

async function probe() {
  const column = await shown(INBOX, 15000);
  // The column's cards are drawn a while after the column, in runs as they come into view: wait
  // (within bounds) until it shows a card for each Inbox task the store holds.
  const stored = await internals.invoke('load_all');
  const inbox = stored.tasks.filter((task) => task.projectId === 'project-inbox').length;
  await until(() => column.querySelectorAll('.card-title').length >= inbox, 10000).catch(() => {});
  await settled(column, 300, 5000);
  const title = column.querySelector('.column-title')?.textContent ?? '';
  const cards = [...column.querySelectorAll('.card-title')].map((card) => card.textContent).sort();
  await listen('menu-new-task', (message) => record(`probe-event:${message.event}`));
  await record(`page-inbox-title:${title}`);
  await record(`page-inbox-cards:${JSON.stringify(cards)}`);
  await record(`layout:${layout()}`);
  recordPointerAndRightClicks();
  recordChanges();
  await record('probe-ready');
  await reportTimelineBar(column);
}

probe().catch((error) => record(`probe-failed:${error}`));

// Records each time one of these overlays or panels comes on screen, as `page-shows:<class>`.
const SHOWN = ['about-modal', 'shortcuts-modal', 'settings-horizontal'];
function recordShown() {
  const showing = new Set();
  const check = () => {
    for (const name of SHOWN) {
      const present = document.querySelector(`.${name}`) !== null;
      if (present && !showing.has(name)) record(`page-shows:${name}`);
      if (present) showing.add(name);
      else showing.delete(name);
    }
  };
  new MutationObserver(check).observe(document.body, { childList: true, subtree: true });
}

recordShown();

// Plays the user's part inside the page's CSV import dialog: once it opens, the import runs with
// the guessed columns, so a test that picks a file in the native dialog sees its rows stored.
// Once the page tells of the stored import and has drawn the frame after it, that is recorded
// as probe-import-drawn (the benchmark's end).
new MutationObserver(() => {
  const button = document.querySelector('.csv-import-modal .confirm-actions .btn-primary');
  if (button && !button.disabled && !button.dataset.probeClicked) {
    button.dataset.probeClicked = 'yes';
    button.click();
    void until(() => [...document.querySelectorAll('.toast')].some((t) => t.textContent?.startsWith('Imported ')), 600_000)
      .then(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))))
      .then(() => record('probe-import-drawn'))
      .catch(() => undefined);
  }
}).observe(document.body, { childList: true, subtree: true });

// Resolves with what `find` returns once it returns something, or rejects after `ms`.
function until(find, ms) {
  return new Promise((resolve, reject) => {
    const started = Date.now();
    const poll = () => {
      const found = find();
      if (found) resolve(found);
      else if (Date.now() - started > ms)
        reject(new Error(`not found; the page shows: ${document.body.innerText.slice(0, 200)}`));
      else setTimeout(poll, 50);
    };
    poll();
  });
}

const centre = (element) => {
  const box = element.getBoundingClientRect();
  return {
    x: Math.round(box.left + box.width / 2),
    y: Math.round(box.top + box.height / 2),
  };
};

// The planner's slots, once they take their height from the measured schedule area.
async function measuredSlots() {
  const slots = document.querySelectorAll('.tb-slot');
  const area = document.querySelector('.tb-schedule-scroll');
  await until(
    () => Math.abs(slots[0].getBoundingClientRect().height - Math.max(20, area.clientHeight / slots.length)) < 0.5,
    10000,
  );
  return slots;
}

// On F9, which only the planner's test presses: shows the Timebox View, records where its first
// list card and the slot at grid index 2 are drawn (page coordinates), and then where the pointer
// is at its next move, so the test can map page coordinates onto the window.
async function plannerProbe() {
  document.querySelector('.vt-btn[title="Timebox View"]').click();
  const card = await until(() => document.querySelector('.tb-task-card'), 10000);
  const slot = (await measuredSlots())[2];
  window.addEventListener(
    'mousemove',
    (event) => record(`probe-pointer:${JSON.stringify({ x: event.clientX, y: event.clientY })}`),
    { once: true },
  );
  await record(
    `probe-planner:${JSON.stringify({ taskId: card.dataset.taskId, card: centre(card), slot: centre(slot) })}`,
  );
}

// On F8, which only the resize test presses: shows the Timebox View, records where the lower
// resize handle of its one free block is and the slot height (page coordinates), and then where
// the pointer is at its next move.
async function resizeProbe() {
  document.querySelector('.vt-btn[title="Timebox View"]').click();
  const handle = await until(() => document.querySelector('.tb-timeblock .tb-resize-handle:not(.tb-resize-handle-top)'), 10000);
  const slots = await measuredSlots();
  window.addEventListener(
    'mousemove',
    (event) => record(`probe-pointer:${JSON.stringify({ x: event.clientX, y: event.clientY })}`),
    { once: true },
  );
  await record(
    `probe-resize:${JSON.stringify({ handle: centre(handle), slot: slots[0].getBoundingClientRect().height })}`,
  );
}

// The task the lifting test drags from its row onto another after scrolling the timeline.
const LIFT_TITLE = 'timeline-lift-me';

// The project of the row line whose height holds `y` (page coordinates), as the lines stand now.
function rowProjectAt(y) {
  const line = [...document.querySelectorAll('.tl-row-line')].find((el) => {
    const r = el.getBoundingClientRect();
    return y >= r.top && y <= r.bottom;
  });
  return line?.dataset.projectId ?? '';
}

// On F7, which only the lifting test presses: shows the timeline with the lifted task's bar in
// the middle of the window and records where it is, where the pointer is at its next move, and,
// at the release, the project of the row under the pointer. Each later F7 scrolls the rows down.
let liftShown = false;
async function liftProbe() {
  const task = (await internals.invoke('load_all')).tasks.find((t) => t.title === LIFT_TITLE);
  document.querySelector('.vt-btn[title="Timeline View"]').click();
  const bar = await until(() => document.querySelector(`.tl-block[data-task-id="${task.id}"]`), 10000);
  const scroll = document.querySelector('.tl-scroll');
  // Near the top left of the rows, below the sticky header, whatever the probe's own Inbox rows.
  scroll.scrollLeft += bar.getBoundingClientRect().left - scroll.getBoundingClientRect().left - 500;
  scroll.scrollTop += bar.getBoundingClientRect().top - scroll.getBoundingClientRect().top - 120;
  await settled(document.querySelector('.timeline-view'), 300, 3000);
  window.addEventListener(
    'mousemove',
    (event) => record(`probe-pointer:${JSON.stringify({ x: event.clientX, y: event.clientY })}`),
    { once: true },
  );
  let pressed = '';
  document.addEventListener(
    'mousedown',
    (event) => (pressed = `${event.target.className}@${event.clientX},${event.clientY}`),
    { once: true, capture: true },
  );
  document.addEventListener(
    'mouseup',
    (event) =>
      record(
        `probe-release:${JSON.stringify({ project: rowProjectAt(event.clientY), scrolled: scroll.scrollTop, marked: document.querySelector('.tl-row-drop-target')?.dataset.projectId ?? '', body: document.body.className, y: event.clientY, pressed })}`,
      ),
    { once: true, capture: true },
  );
  await record(`probe-lift:${JSON.stringify({ taskId: task.id, bar: centre(bar), scrolled: scroll.scrollTop })}`);
}

// On F6, which only the timeline windowing test presses: the first time shows the timeline and
// records how many days it has and how many of them have header cells drawn, with the middle of
// its scroll box; each later time records what is in sight of the box as the test scrolled it.
let windowingShown = false;
async function windowingProbe() {
  const scroll = () => document.querySelector('.tl-scroll');
  if (!windowingShown) {
    windowingShown = true;
    document.querySelector('.vt-btn[title="Timeline View"]').click();
    await until(() => document.querySelector('.timeline-view .tl-block'), 10000);
    await settled(document.querySelector('.timeline-view'), 300, 3000);
    const days = getComputedStyle(document.querySelector('.tl-grid')).gridTemplateColumns.split(' ').length - 1;
    const headerCells = document.querySelectorAll('.tl-day-header').length;
    window.addEventListener(
      'mousemove',
      (event) => record(`probe-pointer:${JSON.stringify({ x: event.clientX, y: event.clientY })}`),
      { once: true },
    );
    return record(`probe-timeline:${JSON.stringify({ days, headerCells, box: centre(scroll()) })}`);
  }
  const box = scroll();
  const view = box.getBoundingClientRect();
  const corner = document.querySelector('.tl-corner').getBoundingClientRect();
  const inSight = (element) => {
    const r = element.getBoundingClientRect();
    return r.bottom > corner.bottom && r.top < view.bottom && r.right > corner.right && r.left < view.right;
  };
  const cells = [...document.querySelectorAll('.tl-day-header')].map((cell) => cell.getBoundingClientRect());
  let daysWithoutHeader = 0;
  for (let x = corner.right + 1; x < view.right - 20; x += 10) if (!cells.some((r) => r.left <= x && x < r.right)) daysWithoutHeader += 1;
  const far = [...document.querySelectorAll('.tl-block')].find((bar) => bar.textContent.includes('timeline-far-end'));
  await record(
    `probe-sight:${JSON.stringify({
      atEnd: box.scrollLeft >= box.scrollWidth - box.clientWidth - 2 && box.scrollTop >= box.scrollHeight - box.clientHeight - 2,
      waitingInSight: [...document.querySelectorAll('.tl-row-section-waiting, .tl-row-run-waiting')].filter(inSight).length,
      daysWithoutHeader,
      farBarInSight: far !== undefined && inSight(far),
    })}`,
  );
}

window.addEventListener('keydown', (event) => {
  if (event.key === 'F6') windowingProbe().catch((error) => record(`probe-failed:${error}`));
  if (event.key === 'F9') plannerProbe().catch((error) => record(`probe-failed:${error}`));
  if (event.key === 'F8') resizeProbe().catch((error) => record(`probe-failed:${error}`));
  if (event.key === 'F7' && !liftShown) {
    liftShown = true;
    liftProbe().catch((error) => record(`probe-failed:${error}`));
  } else if (event.key === 'F7') {
    // The engine gives the page no wheel while a button is held: the box is scrolled as one would.
    document.querySelector('.tl-scroll').scrollBy(0, 600);
  }
});

// Answers the first-run question of a fresh store as a user who wants an empty planner would, so
// that the tests' own clicks and keys reach the page behind it.
new MutationObserver(() => {
  const answer = [...document.querySelectorAll('.first-run-dialog button')].find((b) => b.textContent === 'No, start fresh');
  if (answer && !answer.dataset.probeClicked) {
    answer.dataset.probeClicked = 'yes';
    answer.click();
  }
}).observe(document.body, { childList: true, subtree: true });
