// What the probes that only watch share: they wait for the page's first view, report where the
// pointer comes to rest, and record what the page shows each time it has settled after a change.

/** Resolves once `selector` is drawn; rejects after `ms` with what the page shows instead. */
export function whenDrawn(selector, ms) {
  return new Promise((resolve, reject) => {
    const started = Date.now();
    const poll = () => {
      if (document.querySelector(selector)) resolve();
      else if (Date.now() - started > ms) reject(new Error(`no ${selector}: ${document.body.innerText.slice(0, 200)}`));
      else setTimeout(poll, 50);
    };
    poll();
  });
}

// Records what the page shows whenever it has stayed the same for three checks in a row after
// a change, so a record is never of a half-drawn view.
function recordChanges(shownState, record) {
  let last = '';
  let candidate = '';
  let steady = 0;
  setInterval(() => {
    const now = shownState();
    steady = now === candidate ? steady + 1 : 0;
    candidate = now;
    if (steady === 2 && now !== last) {
      last = now;
      void record(`shown:${now}`);
    }
  }, 100);
}

/**
 * Once the first load has answered (the Inbox column or the first-run question is drawn):
 * "pointer:<x>,<y>" wherever the pointer comes to rest, so the test can map the page onto the
 * screen, "ready:" followed by `ready()`, then "shown:<shownState()>" after every change.
 */
export async function watch({ shownState, record, ready = () => '' }) {
  await whenDrawn('.task-column[data-project-id="project-inbox"], .first-run-dialog', 15000);
  let resting;
  window.addEventListener('mousemove', (event) => {
    clearTimeout(resting);
    resting = setTimeout(() => void record(`pointer:${Math.round(event.clientX)},${Math.round(event.clientY)}`), 100);
  });
  await record(`ready:${ready()}`);
  recordChanges(shownState, record);
}
