// How the theme and the interface scale reach the document.
import type { Theme } from './prefs';

const DARK_QUERY = '(prefers-color-scheme: dark)';

/**
 * Sets `data-theme` on the root element; "auto" follows the system's dark mode until the returned
 * function stops it.
 */
export function applyTheme(theme: Theme, root: HTMLElement = document.documentElement): () => void {
  if (theme !== 'auto') {
    root.setAttribute('data-theme', theme);
    return () => {};
  }
  const query = typeof window.matchMedia === 'function' ? window.matchMedia(DARK_QUERY) : undefined;
  const follow = () => root.setAttribute('data-theme', query?.matches ? 'dark' : 'light');
  follow();
  query?.addEventListener('change', follow);
  return () => query?.removeEventListener('change', follow);
}

/**
 * Writes the scale into `--font-scale`, then makes the scroll areas lay out their scroll bars
 * again, which WebKit otherwise leaves at their old size.
 */
export function applyScale(scale: number, root: HTMLElement = document.documentElement): void {
  root.style.setProperty('--font-scale', String(scale));
  const scrollers = Array.from(document.querySelectorAll<HTMLElement>('.task-view-scroll, .tl-scroll'));
  const own = scrollers.map((el) => el.style.overflow);
  for (const el of scrollers) el.style.overflow = 'hidden';
  requestAnimationFrame(() => {
    scrollers.forEach((el, i) => (el.style.overflow = own[i] ?? ''));
  });
}
