// Loaded after the real page's own script, in the desktop window and in Chromium. Once the Task
// View shows the store, it switches to the Timeline View and back several times, each switch timed
// from the click to the frame after the bars are drawn; then it reports a bar in view and, while
// the benchmark drags that bar with the pointer, the time between frames and how far the bar lags
// behind the pointer. In the window, figures and positions are written into the store as task
// titles, which the benchmark reads back; in Chromium, where the page has no shell to write
// through, they go to a function the benchmark exposes.
const internals = window.__QUILLMORE_INTERNALS__;
const record = internals
  ? (title) => internals.invoke('create_task', { data: { projectId: 'project-inbox', title } })
  : window.quillmoreBenchRecord;

const SWITCHES = 5;
const nextFrame = () => new Promise((resolve) => requestAnimationFrame(() => setTimeout(() => resolve(performance.now()))));
const pause = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

async function until(check, ms = 120000) {
  const start = performance.now();
  while (!check()) {
    if (performance.now() - start > ms) throw new Error('timed out');
    await pause(50);
  }
}

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const p95 = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length * 0.95)];
const button = (title) => document.querySelector(`.vt-btn[title="${title}"]`);

async function switches() {
  const times = [];
  for (let i = 0; i < SWITCHES; i += 1) {
    button('Task View').click();
    await until(() => document.querySelector('.task-card'));
    await nextFrame();
    await pause(500);
    const start = performance.now();
    // The click draws the view before it returns: its script, then the style and layout it
    // asks for, then what the next frame costs (paint).
    button('Timeline View').click();
    // React draws a click's change in a microtask of its own, before any timer.
    await Promise.resolve();
    await Promise.resolve();
    const drawn = performance.now();
    await until(() => document.querySelector('.timeline-view .tl-block'), 60000);
    void document.body.offsetHeight;
    const laidOut = performance.now();
    const framed = await nextFrame();
    times.push({ total: framed - start, script: drawn - start, layout: laidOut - drawn, frame: framed - laidOut });
  }
  return times;
}

// The frames from the pointer's press to its release, each with how far the bar has moved
// against how far the pointer has.
function watchDrag(bar) {
  let pointerX = 0;
  let downX = 0;
  let barX = 0;
  let last = 0;
  let down = false;
  const frames = [];
  const lags = [];
  const onFrame = (now) => {
    if (!down) return;
    if (last) frames.push(now - last);
    last = now;
    const shown = document.querySelector(`.tl-block[data-task-id="${bar.dataset.taskId}"]`);
    if (shown) lags.push(Math.abs(pointerX - downX - (shown.getBoundingClientRect().left - barX)));
    requestAnimationFrame(onFrame);
  };
  document.addEventListener('mousemove', (event) => (pointerX = event.clientX), true);
  document.addEventListener(
    'mousedown',
    (event) => {
      down = true;
      pointerX = downX = event.clientX;
      barX = bar.getBoundingClientRect().left;
      requestAnimationFrame(onFrame);
    },
    { capture: true, once: true },
  );
  document.addEventListener(
    'mouseup',
    () => {
      down = false;
      const summary = [median(frames), p95(frames), median(lags), Math.max(...lags), frames.length].map((n) => n.toFixed(1));
      void record(`bench-drag:${summary.join(',')}`);
    },
    { capture: true, once: true },
  );
}

async function run() {
  await until(() => document.querySelectorAll('.task-card').length > 0);
  await pause(2000);
  const times = await switches();
  // Chromium is given the same viewport as the window's page.
  await record(`bench-page:${innerWidth},${innerHeight}`);
  const grid = document.querySelector('.tl-grid');
  await record(
    `bench-shape:${grid.children.length} children, ${grid.querySelectorAll('*').length} elements, ${document.querySelectorAll('.tl-day-header').length} days, ${document.querySelectorAll('.tl-weekend-overlay').length} weekend overlays, grid ${Math.round(grid.getBoundingClientRect().width)}x${Math.round(grid.getBoundingClientRect().height)}`,
  );
  const part = (name) => median(times.map((t) => t[name])).toFixed(1);
  await record(`bench-switch:${times.map((t) => t.total.toFixed(1)).join(' ')},${part('script')},${part('layout')},${part('frame')}`);
  // A bar in view, clear of the labels, with room to its right to be dragged along the days.
  const box = document.querySelector('.tl-scroll').getBoundingClientRect();
  const grabLeft = box.left + 300;
  const bar = [...document.querySelectorAll('.tl-block:not(.tl-block-collapsed)')].find((b) => {
    const r = b.getBoundingClientRect();
    return r.top > box.top + 40 && r.bottom < box.bottom - 20 && r.right > grabLeft + 40 && r.left < box.right - 300;
  });
  if (!bar) {
    const rects = [...document.querySelectorAll('.tl-block')].slice(0, 4).map((b) => JSON.stringify(b.getBoundingClientRect()));
    return record(`bench-failed:no bar in view of ${JSON.stringify(box)}: ${rects.join(' ')}`);
  }
  document.addEventListener('mousemove', (event) => void record(`bench-pointer:${Math.round(event.clientX)},${Math.round(event.clientY)}`), {
    once: true,
  });
  watchDrag(bar);
  const r = bar.getBoundingClientRect();
  const grabX = (Math.max(r.left, grabLeft) + Math.min(r.right, box.right - 300)) / 2;
  await record(`bench-bar:${Math.round(grabX)},${Math.round(r.top + r.height / 2)}`);
}

run().catch((error) => void record(`bench-failed:${error}`));
