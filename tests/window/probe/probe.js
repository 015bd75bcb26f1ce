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

// Resolves with the Inbox column once the page has rendered it, or rejects after `ms`.
function inboxColumn(ms) {
  return new Promise((resolve, reject) => {
    const found = () => {
      const column = document.querySelector(INBOX);
      if (!column) return false;
      observer.disconnect();
      clearTimeout(timer);
      resolve(column);
      return true;
    };
    const observer = new MutationObserver(found);
    const timer = setTimeout(() => {
      observer.disconnect();
      reject(new Error(`no Inbox column; the page shows: ${document.body.innerText.slice(0, 200)}`));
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
  const column = await inboxColumn(15000);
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
}

probe().catch((error) => record(`probe-failed:${error}`));
