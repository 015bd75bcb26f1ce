import { describe, expect, it } from 'vitest';
import { canZoomIn, canZoomOut, dayWidth, INITIAL_ZOOM, zoomIn, zoomOut } from './zoom';

describe('timeline zoom', () => {
  it('starts at 40 pixels', () => {
    expect(dayWidth(INITIAL_ZOOM)).toBe(40);
  });

  it.each([
    // index, width, in, out, can in, can out
    [0, 24, 1, 0, true, false],
    [1, 32, 2, 0, true, true],
    [2, 40, 3, 1, true, true],
    [3, 52, 4, 2, true, true],
    [4, 64, 4, 3, false, true],
  ])('step %i is %i px; in %i, out %i', (index, width, next, previous, can, canOut) => {
    expect(dayWidth(index)).toBe(width);
    expect(zoomIn(index)).toBe(next);
    expect(zoomOut(index)).toBe(previous);
    expect(canZoomIn(index)).toBe(can);
    expect(canZoomOut(index)).toBe(canOut);
  });

  it.each([
    [-3, 24],
    [9, 64],
    [1.5, 40],
    [Number.NaN, 40],
  ])('an index out of the steps (%d) still gives a width (%i)', (index, width) => {
    expect(dayWidth(index)).toBe(width);
  });
});
