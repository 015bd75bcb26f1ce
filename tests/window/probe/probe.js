// Loaded after the real page's own module script. Once the page has shown its Inbox column
// (which it does only after its first load has answered), this records what the page put on
// screen, and every menu-new-task event it hears, as tasks the real-page tests read back from
// the database.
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

async function probe() {
  const column = await inboxColumn(15000);
  await settled(column, 300, 5000);
  const title = column.querySelector('.column-title')?.textContent ?? '';
  const cards = [...column.querySelectorAll('.card-title')].map((card) => card.textContent).sort();
  await listen('menu-new-task', (message) => record(`probe-event:${message.event}`));
  await record(`page-inbox-title:${title}`);
  await record(`page-inbox-cards:${JSON.stringify(cards)}`);
  await record('probe-ready');
}

probe().catch((error) => record(`probe-failed:${error}`));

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

// On F9, which only the planner's test presses: shows the Timebox View, records where its first
// list card and the slot at grid index 2 are drawn (page coordinates), and then where the pointer
// is at its next move, so the test can map page coordinates onto the window.
async function plannerProbe() {
  document.querySelector('.vt-btn[title="Timebox View"]').click();
  const card = await until(() => document.querySelector('.tb-task-card'), 10000);
  // The slots take their height from the schedule area once it has been measured.
  const slots = document.querySelectorAll('.tb-slot');
  const area = document.querySelector('.tb-schedule-scroll');
  await until(
    () =>
      Math.abs(
        slots[0].getBoundingClientRect().height - Math.max(20, area.clientHeight / slots.length),
      ) < 0.5,
    10000,
  );
  const slot = slots[2];
  window.addEventListener(
    'mousemove',
    (event) => record(`probe-pointer:${JSON.stringify({ x: event.clientX, y: event.clientY })}`),
    { once: true },
  );
  await record(
    `probe-planner:${JSON.stringify({ taskId: card.dataset.taskId, card: centre(card), slot: centre(slot) })}`,
  );
}

window.addEventListener('keydown', (event) => {
  if (event.key === 'F9') plannerProbe().catch((error) => record(`probe-failed:${error}`));
});
