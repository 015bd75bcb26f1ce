import { afterEach, describe, expect, it, vi } from 'vitest';
import { applyScale, applyTheme } from './effects';

function fakeDarkQuery(initial: boolean) {
  const listeners = new Set<() => void>();
  const query = {
    matches: initial,
    addEventListener: (_: string, l: () => void) => listeners.add(l),
    removeEventListener: (_: string, l: () => void) => listeners.delete(l),
  };
  vi.stubGlobal('matchMedia', () => query);
  return {
    flip(dark: boolean) {
      query.matches = dark;
      for (const l of listeners) l();
    },
    listenerCount: () => listeners.size,
  };
}

describe('theme', () => {
  afterEach(() => vi.unstubAllGlobals());

  it('sets a fixed theme', () => {
    applyTheme('light');
    expect(document.documentElement.getAttribute('data-theme')).toBe('light');
  });

  it('follows the system in auto until stopped', () => {
    const system = fakeDarkQuery(true);
    const stop = applyTheme('auto');
    expect(document.documentElement.getAttribute('data-theme')).toBe('dark');
    system.flip(false);
    expect(document.documentElement.getAttribute('data-theme')).toBe('light');
    stop();
    expect(system.listenerCount()).toBe(0);
    system.flip(true);
    expect(document.documentElement.getAttribute('data-theme')).toBe('light');
  });
});

describe('scale', () => {
  it('writes --font-scale and re-lays the scroll areas in the next frame', () => {
    const scroller = document.createElement('div');
    scroller.className = 'task-view-scroll';
    scroller.style.overflow = 'auto';
    document.body.append(scroller);
    let frame: FrameRequestCallback | undefined;
    vi.stubGlobal('requestAnimationFrame', (cb: FrameRequestCallback) => {
      frame = cb;
      return 1;
    });
    applyScale(1.3);
    expect(document.documentElement.style.getPropertyValue('--font-scale')).toBe('1.3');
    expect(scroller.style.overflow).toBe('hidden');
    frame?.(0);
    expect(scroller.style.overflow).toBe('auto');
    vi.unstubAllGlobals();
    scroller.remove();
  });
});
