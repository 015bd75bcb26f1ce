// Takes a static copy of the page's first view of a store: the page is opened in Chromium through
// the HTTP twin at the window's default size, and once it is drawn its elements are saved without
// their scripts, next to the built page's styles and fonts. The start-up benchmark serves the copy
// in a bare window to measure what drawing that view costs the engine alone.
//   node capture_view.mjs QUILLMORE_HTTP DATABASE FRONTEND_DIR OUT_DIR
import { spawn } from 'node:child_process';
import { cpSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { pathToFileURL } from 'node:url';

const [http, database, frontend, out] = process.argv.slice(2);
const { chromium } = await import(pathToFileURL(join(frontend, 'node_modules/playwright-core/index.mjs')).href);
const dist = join(frontend, 'dist');

const twin = spawn(http, ['--port', '0', '--db', database, '--static', dist], { stdio: ['ignore', 'pipe', 'inherit'] });
const url = await new Promise((resolve, reject) => {
  let text = '';
  twin.stdout.on('data', (chunk) => {
    text += chunk;
    const match = /Listening on (http:\/\/127\.0\.0\.1:\d+)/.exec(text);
    if (match) resolve(match[1]);
  });
  twin.on('exit', (code) => reject(new Error(`quillmore-http exited with ${code}`)));
});

const browser = await chromium.launch({
  executablePath: process.env.QUILLMORE_CHROMIUM ?? '/usr/bin/chromium',
  args: ['--headless', '--no-sandbox', '--disable-gpu'],
});
try {
  const page = await browser.newPage({ viewport: { width: 1280, height: 800 } });
  await page.goto(url);
  await page.waitForSelector('.task-card');
  // The runs the observer reports after the first frame are drawn by then, as in the window.
  await page.waitForTimeout(1000);
  const html = await page.evaluate(() => {
    for (const script of document.querySelectorAll('script')) script.remove();
    return '<!doctype html>' + document.documentElement.outerHTML;
  });
  cpSync(dist, out, { recursive: true });
  writeFileSync(join(out, 'index.html'), html);
} finally {
  await browser.close();
  twin.kill();
}
