// node chromium_timeline.mjs ORIGIN PROBE WIDTH HEIGHT: the window benchmark's probe in headless
// Chromium, on the page ORIGIN serves, in a WIDTH x HEIGHT viewport, with the bar it reports
// dragged by the same pointer moves the window gets from xdotool. Prints each title the probe
// records, one a line, as the window's store holds them.
import { readFile } from 'node:fs/promises';
import { createRequire } from 'node:module';

// ESM ignores NODE_PATH; playwright-core is the page's own development dependency.
const require = createRequire(new URL('../../frontend/package.json', import.meta.url));
const { chromium } = require('playwright-core');

const [origin, probe, width, height] = process.argv.slice(2);
if (!height) throw new Error('usage: node chromium_timeline.mjs ORIGIN PROBE WIDTH HEIGHT');

// The end-to-end tests' Chromium and flags: Debian's, never a downloaded one.
const launch = require('./e2e/chromium.json');
const browser = await chromium.launch({
  executablePath: process.env.QUILLMORE_CHROMIUM ?? launch.executable,
  headless: true,
  args: launch.flags,
});
try {
  const context = await browser.newContext({ viewport: { width: Number(width), height: Number(height) } });
  // The window opens in the Task View, the view a fresh store remembers.
  await context.addInitScript(() => localStorage.setItem('quillmore-view', 'task'));
  const page = await context.newPage();
  const records = [];
  let pageError;
  page.on('pageerror', (error) => (pageError ??= error));
  await page.exposeFunction('quillmoreBenchRecord', (title) => {
    records.push(title);
    console.log(title);
  });

  // What the probe recorded after `prefix`, waited for up to `ms`.
  const recorded = async (prefix, ms) => {
    const start = Date.now();
    while (Date.now() - start < ms) {
      const failed = records.find((r) => r.startsWith('bench-failed'));
      if (failed || pageError) throw new Error(failed ?? `the page failed: ${pageError}`);
      const found = records.find((r) => r.startsWith(prefix));
      if (found) return found.slice(prefix.length);
      await new Promise((resolve) => setTimeout(resolve, 100));
    }
    throw new Error(`no ${prefix} recorded in Chromium`);
  };

  await page.goto(origin, { waitUntil: 'load' });
  // A module script like the window's staged one, after the page's own module has run.
  await page.addScriptTag({ content: await readFile(probe, 'utf8'), type: 'module' });
  const [x, y] = (await recorded('bench-bar:', 600_000)).split(',').map(Number);
  await page.mouse.move(x, y);
  await page.waitForTimeout(300);
  await page.mouse.down();
  // A move is answered only at the frame that handles it (~20 ms); the 16 ms run alongside it
  // keep the pace near the window's, where each xdotool step costs a process and a 16 ms sleep.
  for (let step = 1; step <= 60; step += 1) {
    await Promise.all([page.mouse.move(x + step * 4, y), page.waitForTimeout(16)]);
  }
  await page.waitForTimeout(500);
  await page.mouse.up();
  await recorded('bench-drag:', 30_000);
} finally {
  await browser.close();
}
