import { readFileSync } from 'node:fs';
import { resolve } from 'node:path';
import { describe, expect, it, vi } from 'vitest';
import { DISPLAY_FACE, loadTypefaces } from './typefaces';

/** The weights the stylesheet declares for `family`. */
function declaredWeights(css: string, family: string): number[] {
  const faces = css.match(/@font-face\s*{[^}]*}/g) ?? [];
  const weights = faces.filter((face) => face.includes(`'${family}'`)).map((face) => Number(/font-weight:\s*(\d+)/.exec(face)?.[1]));
  return [...new Set(weights)].sort((a, b) => a - b);
}

describe('loadTypefaces', () => {
  it('asks for every weight the stylesheet declares for the page typeface, once each', () => {
    // Tests run from the page's folder.
    const css = readFileSync(resolve('src/styles/fonts.css'), 'utf8');
    const load = vi.fn(() => Promise.resolve([]));
    loadTypefaces({ load });
    const asked = load.mock.calls.map(([font]: unknown[]) => String(font));
    expect(asked.every((font) => font.endsWith(`'${DISPLAY_FACE}'`))).toBe(true);
    expect(asked.map((font) => Number(font.split(' ')[0]))).toEqual(declaredWeights(css, DISPLAY_FACE));
  });

  it('swallows a face that fails to load, and does nothing without a font set', async () => {
    const unhandled = vi.fn();
    process.on('unhandledRejection', unhandled);
    loadTypefaces({ load: () => Promise.reject(new Error('network')) });
    loadTypefaces(undefined);
    await new Promise((resolve) => setTimeout(resolve, 0));
    process.off('unhandledRejection', unhandled);
    expect(unhandled).not.toHaveBeenCalled();
  });
});
