// Loaded after the real page's own module script for the CSV import tests and the CSV benchmark.
// It plays the user's part inside the page: "No, start fresh" in the first-run question, and
// Import in the mapping dialog once the dialog is drawn, except for a file whose name begins with
// "preview-", whose dialog stays open. It writes what the page showed as tag definitions labelled
// "csv|<load>|<n>|<record>", so the stored tasks are only what the imports made.
//
// Records: "ready" once the Inbox column is drawn; "dialog:<json>" once the mapping dialog has
// been drawn (its file name, its Import button's text and the longest preview cell's length);
// "frame:<text>|<enabled or disabled>" for each frame after the Import click in which the Import
// button is drawn with a text or state it was not drawn with in the frame before, so only what
// the window painted is told; "notice:<text>" for each notice the page shows.
const internals = window.__QUILLMORE_INTERNALS__;

const LOAD = Math.random().toString(36).slice(2, 10);
let count = 0;
let written = Promise.resolve();
// One record at a time, so their order in the table is the order they were made in.
const record = (text) => {
  const label = `csv|${LOAD}|${count++}|${text}`;
  written = written.then(() => internals.invoke('create_tag', { label, color: '#000000' })).catch(() => {});
  return written;
};

const IMPORT_BUTTON = '.csv-import-modal .confirm-actions .btn-primary';

const nextFrame = () => new Promise((resolve) => requestAnimationFrame(resolve));

// Each frame's Import button from the click until the dialog has gone.
async function recordFrames() {
  let last = '';
  for (;;) {
    await nextFrame();
    const button = document.querySelector(IMPORT_BUTTON);
    if (!button) return;
    const now = `${button.textContent}|${button.disabled ? 'disabled' : 'enabled'}`;
    if (now !== last) void record(`frame:${now}`);
    last = now;
  }
}

async function dialogDrawn(modal) {
  // The second frame after it came: the first one has painted it.
  await nextFrame();
  await nextFrame();
  const fileName = modal.querySelector('.csv-import-filename')?.textContent ?? '';
  const button = modal.querySelector(IMPORT_BUTTON);
  const cells = [...modal.querySelectorAll('.csv-import-preview td')].map((cell) => cell.textContent.length);
  await record(`dialog:${JSON.stringify({ fileName, button: button?.textContent ?? '', longestCell: Math.max(0, ...cells) })}`);
  if (!button || button.disabled || fileName.startsWith('preview-')) return;
  button.click();
  void recordFrames();
}

function watch() {
  let modal = null;
  // Each notice once, by its element: two imports in a row show the same text twice.
  const told = new WeakSet();
  new MutationObserver(() => {
    const shown = document.querySelector('.csv-import-modal');
    if (shown && shown !== modal) void dialogDrawn(shown);
    modal = shown;
    for (const toast of document.querySelectorAll('.toast')) {
      if (told.has(toast)) continue;
      told.add(toast);
      void record(`notice:${toast.querySelector('span')?.textContent ?? ''}`);
    }
  }).observe(document.body, { childList: true, subtree: true });
}

function whenDrawn(find, ms) {
  return new Promise((resolve, reject) => {
    const started = Date.now();
    const poll = () => {
      const found = find();
      if (found) resolve(found);
      else if (Date.now() - started > ms) reject(new Error(`not drawn: ${document.body.innerText.slice(0, 200)}`));
      else setTimeout(poll, 50);
    };
    poll();
  });
}

async function probe() {
  watch();
  const INBOX = '.task-column[data-project-id="project-inbox"]';
  const shown = await whenDrawn(() => document.querySelector(`${INBOX}, .first-run-dialog`), 15000);
  if (!shown.matches(INBOX)) {
    const fresh = [...shown.querySelectorAll('button')].find((button) => button.textContent.trim() === 'No, start fresh');
    fresh?.click();
    await whenDrawn(() => !document.querySelector('.first-run-dialog') && document.querySelector(INBOX), 15000);
  }
  await record('ready');
}

probe().catch((error) => record(`failed:${error}`));
