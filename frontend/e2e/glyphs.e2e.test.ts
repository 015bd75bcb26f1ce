// Every character beyond ASCII that the page's sources use must draw as itself on a machine with
// only the base fonts (this one), not as the missing-glyph box.
import { readdirSync, readFileSync } from 'node:fs';
import { join } from 'node:path';
import { describe, expect, it } from 'vitest';
import { pageDir, usePageFixture } from './harness';

const fixture = usePageFixture();

function sourceFiles(dir: string): string[] {
  return readdirSync(dir, { withFileTypes: true }).flatMap((entry) => {
    const path = join(dir, entry.name);
    if (entry.isDirectory()) return sourceFiles(path);
    return /\.(tsx?|css|html)$/.test(entry.name) && !/\.test\.tsx?$/.test(entry.name) ? [path] : [];
  });
}

/** The distinct characters above ASCII in the page's own sources, with a file that uses each. */
function pageGlyphs(): Map<string, string> {
  const glyphs = new Map<string, string>();
  for (const file of [...sourceFiles(join(pageDir, 'src')), join(pageDir, 'index.html')]) {
    for (const char of readFileSync(file, 'utf8')) {
      if (char.codePointAt(0)! > 0x7f && !glyphs.has(char)) glyphs.set(char, file.slice(pageDir.length + 1));
    }
  }
  return glyphs;
}

describe('the glyphs of the page', () => {
  it('draws every character its sources use with a real glyph', async () => {
    const glyphs = pageGlyphs();
    expect(glyphs.size).toBeGreaterThan(0);
    const { page } = await fixture.open('/');
    await page.locator('.sidebar').waitFor();
    // A private-use character has a glyph in no font here: what it draws is the missing-glyph box.
    const missing = await page.evaluate(
      async (chars) => {
        const family = getComputedStyle(document.body).fontFamily;
        await Promise.all(chars.map((c) => document.fonts.load(`32px ${family}`, c)));
        const canvas = document.createElement('canvas');
        canvas.width = canvas.height = 48;
        const ctx = canvas.getContext('2d', { willReadFrequently: true })!;
        const draw = (char: string) => {
          ctx.clearRect(0, 0, 48, 48);
          ctx.font = `32px ${family}`;
          ctx.fillText(char, 4, 36);
          return ctx.getImageData(0, 0, 48, 48).data.join(',');
        };
        const box = draw('\uE000');
        return chars.filter((c) => draw(c) === box);
      },
      [...glyphs.keys()],
    );
    expect(missing.map((c) => `${c} (U+${c.codePointAt(0)!.toString(16).toUpperCase()}) in ${glyphs.get(c)}`)).toEqual([]);
  });
});
