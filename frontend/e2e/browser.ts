// Debian's Chromium driven through playwright-core; no browser is ever downloaded.
import { chromium, type Browser, type Page } from 'playwright-core';

export const CHROMIUM = process.env.QUILLMORE_CHROMIUM ?? '/usr/bin/chromium';

export const chromiumFlags = [
  '--headless',
  '--no-sandbox',
  '--disable-gpu',
  '--disable-background-networking',
  '--disable-component-update',
  '--disable-sync',
  '--no-first-run',
];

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
