// What a user sees of a part of the page, measured in the browser: text cut by a box that hides
// its overflow, texts drawn over one another, and words of two elements that touch with no space.
import type { Page } from 'playwright-core';

export interface LookFault {
  kind: 'clipped' | 'overlapping' | 'run together';
  /** The texts concerned, as shown. */
  texts: string[];
}

/**
 * Every text under `root` that is shown compared with the boxes around it and with the texts
 * beside it. A text scrolled wholly out of its box is not shown and not judged; a text cut off
 * at the side of a box that ends it with an ellipsis is the intended look.
 */
export function lookFaults(page: Page, root: string): Promise<LookFault[]> {
  return page.evaluate((selector) => {
    const SLACK = 1;
    interface Shown {
      text: string;
      element: Element;
      rect: DOMRect;
    }
    const shown: Shown[] = [];
    const faults: { kind: 'clipped' | 'overlapping' | 'run together'; texts: string[] }[] = [];
    const clippers = (element: Element) => {
      const boxes: { rect: DOMRect; ellipsis: boolean; scrolls: boolean }[] = [];
      for (let at: Element | null = element; at; at = at.parentElement) {
        const style = getComputedStyle(at);
        if (style.overflowX === 'visible' && style.overflowY === 'visible') continue;
        const scrolls = [style.overflowX, style.overflowY].some((o) => o === 'auto' || o === 'scroll');
        boxes.push({ rect: at.getBoundingClientRect(), ellipsis: style.textOverflow === 'ellipsis', scrolls });
        // Boxes around a scroll box cut the scroll box, not the text scrolled inside it.
        if (scrolls) break;
      }
      return boxes;
    };
    for (const top of document.querySelectorAll(selector)) {
      const walker = document.createTreeWalker(top, NodeFilter.SHOW_TEXT);
      for (let node = walker.nextNode(); node; node = walker.nextNode()) {
        const text = node.textContent ?? '';
        const element = node.parentElement;
        if (!text.trim() || !element || element.closest('option, script, style, [aria-hidden="true"]')) continue;
        const style = getComputedStyle(element);
        if (style.visibility !== 'visible' || Number(style.opacity) === 0) continue;
        const range = document.createRange();
        range.selectNodeContents(node);
        const rects = [...range.getClientRects()].filter((r) => r.width > 0.5 && r.height > 0.5);
        if (rects.length === 0) continue;
        let hidden = false;
        const visible: DOMRect[] = [];
        for (const rect of rects) {
          let seen = DOMRect.fromRect(rect);
          for (const box of clippers(element)) {
            const outside = rect.right <= box.rect.left || rect.left >= box.rect.right || rect.bottom <= box.rect.top || rect.top >= box.rect.bottom;
            if (outside) {
              hidden = true;
              break;
            }
            // A scroll box cuts what lies across its edge only while it is scrolled there.
            if (box.scrolls) continue;
            // Against what the boxes inside this one left shown: an ellipsis there ends the text.
            const cutAcross = seen.top < box.rect.top - SLACK || seen.bottom > box.rect.bottom + SLACK;
            const cutAlong = !box.ellipsis && (seen.left < box.rect.left - SLACK || seen.right > box.rect.right + SLACK);
            if (cutAcross || cutAlong) faults.push({ kind: 'clipped', texts: [text.trim()] });
            // What an ellipsis or a scroll hides is not drawn over anything.
            const left = Math.max(seen.left, box.rect.left);
            const top = Math.max(seen.top, box.rect.top);
            seen = new DOMRect(left, top, Math.min(seen.right, box.rect.right) - left, Math.min(seen.bottom, box.rect.bottom) - top);
          }
          if (hidden) break;
          visible.push(seen);
        }
        if (hidden) continue;
        // A text under something opaque, such as a day number scrolled under the sticky labels, is not seen.
        const covered = (rect: DOMRect) => {
          const hit = document.elementFromPoint(rect.left + rect.width / 2, rect.top + rect.height / 2);
          return hit !== null && !element.contains(hit) && !hit.contains(element);
        };
        for (const rect of visible) if (!covered(rect)) shown.push({ text, element, rect });
      }
    }
    const isSpace = (c: string | undefined) => c === undefined || /\s/.test(c);
    // A key's symbol is written against its letter, a mark of trade against its name.
    const opens = '([{“‘«⌘⇧⌥';
    const closes = ',.;:!?)]}”’»%™';
    for (let i = 0; i < shown.length; i += 1) {
      for (let j = i + 1; j < shown.length; j += 1) {
        const a = shown[i]!;
        const b = shown[j]!;
        if (a.element === b.element) continue;
        const across = Math.min(a.rect.right, b.rect.right) - Math.max(a.rect.left, b.rect.left);
        const down = Math.min(a.rect.bottom, b.rect.bottom) - Math.max(a.rect.top, b.rect.top);
        if (across > SLACK && down > SLACK) {
          faults.push({ kind: 'overlapping', texts: [a.text.trim(), b.text.trim()] });
          continue;
        }
        // On one line, one ending where the other begins.
        if (down < Math.min(a.rect.height, b.rect.height) / 2) continue;
        const [left, right] = a.rect.left <= b.rect.left ? [a, b] : [b, a];
        const gap = right.rect.left - left.rect.right;
        if (gap < -SLACK || gap > 1.5) continue;
        const last = left.text.at(-1);
        const first = right.text[0];
        if (isSpace(last) || isSpace(first) || opens.includes(last!) || closes.includes(first!)) continue;
        faults.push({ kind: 'run together', texts: [left.text.trim(), right.text.trim()] });
      }
    }
    return faults;
  }, root);
}

/**
 * The theme's own colours, as `#rrggbb`: every colour the root's custom properties name. A text
 * in one of them is the theme's choice; any other text colour is the page's own composition.
 */
export function themeColours(page: Page): Promise<string[]> {
  return page.evaluate(() => {
    const root = getComputedStyle(document.documentElement);
    const probe = document.createElement('span');
    document.body.append(probe);
    const hex = (n: number) => Math.round(n).toString(16).padStart(2, '0');
    const found = new Set<string>();
    for (const sheet of document.styleSheets) {
      for (const rule of sheet.cssRules) {
        if (!(rule instanceof CSSStyleRule)) continue;
        for (const name of rule.style) {
          if (!name.startsWith('--')) continue;
          probe.style.color = '';
          probe.style.color = root.getPropertyValue(name).trim();
          if (!probe.style.color) continue;
          const parts =
            getComputedStyle(probe)
              .color.match(/[\d.]+/g)
              ?.map(Number) ?? [];
          if (parts.length >= 3) found.add(`#${hex(parts[0]!)}${hex(parts[1]!)}${hex(parts[2]!)}`);
        }
      }
    }
    probe.remove();
    return [...found];
  });
}
