// What axe-core and the browser say about a part of the page: rule violations, controls without
// a name, and controls whose focus cannot be seen.
import axe from 'axe-core';
import type { Page } from 'playwright-core';

export interface Violation {
  rule: string;
  impact: string;
  help: string;
  targets: string[];
}

/** One text that fails its contrast, as axe measured it. */
export interface ContrastFailure {
  selector: string;
  foreground: string;
  background: string;
  ratio: number;
  expected: number;
}

export interface AxeFindings {
  /** Critical and serious violations, colour contrast aside. */
  blocking: Violation[];
  contrast: ContrastFailure[];
}

// Colours are the product's own: contrast is reported, never a failure.
const CONTRAST = 'color-contrast';
const BLOCKING = new Set(['critical', 'serious']);

/** Adds axe-core to the page once; the checks below do it themselves when needed. */
export async function injectAxe(page: Page): Promise<void> {
  if (!(await page.evaluate(() => 'axe' in window))) await page.addScriptTag({ content: axe.source });
}

/** Runs every axe rule over the elements `include` selects. */
export async function runAxe(page: Page, include: string): Promise<AxeFindings> {
  await injectAxe(page);
  const results = await page.evaluate((selector) => window.axe.run({ include: [selector] }, { resultTypes: ['violations'] }), include);
  const blocking = results.violations
    .filter((v) => v.id !== CONTRAST && BLOCKING.has(v.impact ?? ''))
    .map((v) => ({ rule: v.id, impact: v.impact ?? '', help: v.help, targets: v.nodes.map((n) => n.target.join(' ')) }));
  const contrast = results.violations
    .filter((v) => v.id === CONTRAST)
    .flatMap((v) => v.nodes)
    .map((node) => {
      const data = (node.any[0]?.data ?? {}) as { fgColor?: string; bgColor?: string; contrastRatio?: number; expectedContrastRatio?: string };
      return {
        selector: node.target.join(' '),
        foreground: data.fgColor ?? '?',
        background: data.bgColor ?? '?',
        ratio: data.contrastRatio ?? 0,
        expected: Number.parseFloat(data.expectedContrastRatio ?? '0'),
      };
    });
  return { blocking, contrast };
}

// What a user can reach from the keyboard: Tab stops, and the items a menu moves through with arrows.
const CONTROLS = [
  'a[href]',
  'button:not([disabled])',
  'input:not([disabled]):not([type=hidden])',
  'select:not([disabled])',
  'textarea:not([disabled])',
  '[tabindex]:not([tabindex="-1"])',
  '[role=menuitem]',
  '[contenteditable=true]',
].join(', ');

/**
 * A short description of each control under `include` that has no accessible name, by axe's
 * own reckoning of names (labels, aria-label, contents, title).
 */
export async function namelessControls(page: Page, include: string): Promise<string[]> {
  await injectAxe(page);
  return page.evaluate(
    ([scope, controls]) => {
      const describe = (el: Element) => {
        const role = el.getAttribute('role');
        const type = el.getAttribute('type');
        return `${el.tagName.toLowerCase()}${role ? `[role=${role}]` : ''}${type ? `[type=${type}]` : ''}.${[...el.classList].join('.')} "${(el.textContent ?? '').trim().slice(0, 30)}"`;
      };
      const found = [...document.querySelectorAll(scope)].flatMap((root) => [root, ...root.querySelectorAll(controls)]);
      const reachable = found.filter((el) => el.matches(controls) && el.checkVisibility({ visibilityProperty: true }));
      window.axe.setup(document);
      try {
        return reachable.filter((el) => window.axe.commons.text.accessibleText(el).trim() === '').map(describe);
      } finally {
        window.axe.teardown();
      }
    },
    [include, CONTROLS] as const,
  );
}

/**
 * Each kind of control under `include` (tag, role, type and first class) whose outline and box
 * shadow look the same focused from the keyboard as unfocused.
 */
export async function invisibleFocus(page: Page, include: string): Promise<string[]> {
  // A key press puts the browser in keyboard mode, where a focus given by script is shown as
  // the focus a Tab would give.
  await page.keyboard.press('Shift');
  return page.evaluate(
    ([scope, controls]) => {
      const kind = (el: Element) => {
        const role = el.getAttribute('role');
        const type = el.getAttribute('type');
        const first = el.classList[0];
        return `${el.tagName.toLowerCase()}${role ? `[role=${role}]` : ''}${type ? `[type=${type}]` : ''}${first ? `.${first}` : ''}`;
      };
      const look = (el: Element) => {
        const style = getComputedStyle(el);
        const outline =
          style.outlineStyle === 'none' || style.outlineWidth === '0px'
            ? 'none'
            : `${style.outlineStyle} ${style.outlineWidth} ${style.outlineColor}`;
        return `${outline} | ${style.boxShadow}`;
      };
      const found = [...document.querySelectorAll(scope)].flatMap((root) => [root, ...root.querySelectorAll(controls)]);
      const reachable = found.filter(
        (el): el is HTMLElement => el instanceof HTMLElement && el.matches(controls) && el.checkVisibility({ visibilityProperty: true }),
      );
      const unseen = new Set<string>();
      const checked = new Set<string>();
      for (const el of reachable) {
        const name = kind(el);
        if (checked.has(name)) continue;
        checked.add(name);
        (document.activeElement as HTMLElement | null)?.blur();
        const before = look(el);
        el.focus({ preventScroll: true });
        const after = document.activeElement === el && el.matches(':focus-visible') ? look(el) : before;
        if (after === before) unseen.add(name);
      }
      (document.activeElement as HTMLElement | null)?.blur();
      return [...unseen];
    },
    [include, CONTROLS] as const,
  );
}

declare global {
  interface Window {
    axe: typeof axe;
  }
}
