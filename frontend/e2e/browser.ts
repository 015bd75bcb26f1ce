// Debian's Chromium driven through playwright-core; no browser is ever downloaded.
// The executable and flags are shared with the benchmarks' own Chromium runs.
import { chromium, type Browser, type Page } from 'playwright-core';
import launch from './chromium.json';

export const CHROMIUM = process.env.QUILLMORE_CHROMIUM ?? launch.executable;

export const chromiumFlags = launch.flags;

/** Playwright gives every launch a fresh temporary profile of its own. */
export function launchBrowser(): Promise<Browser> {
  return chromium.launch({ executablePath: CHROMIUM, headless: true, args: chromiumFlags });
}

/** A page that records console errors and every request that left the server's origin. */
export async function openPage(browser: Browser, origin: string) {
  const context = await browser.newContext();
  const page: Page = await context.newPage();
  const consoleErrors: string[] = [];
  const foreignRequests: string[] = [];
  page.on('console', (message) => {
    if (message.type() === 'error') consoleErrors.push(message.text());
  });
  page.on('pageerror', (error) => consoleErrors.push(String(error)));
  page.on('request', (request) => {
    if (!request.url().startsWith(origin)) foreignRequests.push(request.url());
  });
  return { page, context, consoleErrors, foreignRequests };
}
