import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { FakeObserver } from '../testing/fakeObserver';
import { FAR_PX, LOOKAHEAD_PX, NEAR_PX, observeOnce, watchNearness } from './nearness';

const observerAt = (root: Element, rootMargin: string) =>
  FakeObserver.all.filter((o) => o.options.root === root && o.options.rootMargin === rootMargin);

beforeEach(() => {
  FakeObserver.all = [];
  vi.stubGlobal('IntersectionObserver', FakeObserver);
});
afterEach(() => vi.unstubAllGlobals());

describe('the nearness hub', () => {
  it('keeps one observer per scroll box and distance, whoever watches', () => {
    const [root, other] = [document.createElement('div'), document.createElement('div')];
    const targets = [0, 1, 2].map(() => document.createElement('div'));
    observeOnce(targets[0]!, root, () => {});
    observeOnce(targets[1]!, root, () => {});
    watchNearness(targets[2]!, root, () => {});
    observeOnce(targets[0]!, other, () => {});
    expect(FakeObserver.all.map((o) => [o.options.root === root, o.options.rootMargin])).toEqual([
      [true, `${LOOKAHEAD_PX}px`],
      [true, `${NEAR_PX}px 0px`],
      [true, `${FAR_PX}px 0px`],
      [false, `${LOOKAHEAD_PX}px`],
    ]);
    expect([...observerAt(root, `${LOOKAHEAD_PX}px`)[0]!.targets]).toEqual(targets.slice(0, 2));
  });

  it('tells a target seen once only when it comes near, then lets it go', () => {
    const root = document.createElement('div');
    const [target, neighbour] = [document.createElement('div'), document.createElement('div')];
    const seen = vi.fn();
    const seenNeighbour = vi.fn();
    observeOnce(target, root, seen);
    const stopNeighbour = observeOnce(neighbour, root, seenNeighbour);
    const [observer] = observerAt(root, `${LOOKAHEAD_PX}px`);
    observer!.report(target, false);
    expect(seen).not.toHaveBeenCalled();
    observer!.report(target, true);
    observer!.report(target, true);
    expect(seen).toHaveBeenCalledTimes(1);
    expect(observer!.targets.has(target)).toBe(false);
    // A stopped watch hears nothing, even from a report already on its way.
    stopNeighbour();
    observer!.report(neighbour, true);
    expect(seenNeighbour).not.toHaveBeenCalled();
  });

  it('reports a watched target near within the near distance and far only beyond the far one, with its height', () => {
    const root = document.createElement('div');
    const target = document.createElement('div');
    const reports: [boolean, number][] = [];
    const stop = watchNearness(target, root, (near, height) => reports.push([near, height]));
    const [near] = observerAt(root, `${NEAR_PX}px 0px`);
    const [far] = observerAt(root, `${FAR_PX}px 0px`);
    near!.report(target, false, 10);
    far!.report(target, true, 20);
    expect(reports).toEqual([]);
    near!.report(target, true, 300);
    far!.report(target, false, 400);
    expect(reports).toEqual([
      [true, 300],
      [false, 400],
    ]);
    stop();
    expect([near!.targets.size, far!.targets.size]).toEqual([0, 0]);
  });
});
