// An IntersectionObserver the tests drive: each one made is kept, with what it watches, and hands
// its callback only the reports a test makes.
import { act } from '@testing-library/react';

export class FakeObserver {
  static all: FakeObserver[] = [];
  targets = new Set<Element>();
  constructor(
    private callback: IntersectionObserverCallback,
    readonly options: IntersectionObserverInit,
  ) {
    FakeObserver.all.push(this);
  }
  observe(target: Element) {
    this.targets.add(target);
  }
  unobserve(target: Element) {
    this.targets.delete(target);
  }
  disconnect() {
    this.targets.clear();
  }
  /** Hands the callback one report of `target`, `height` high. */
  report(target: Element, isIntersecting: boolean, height = 100) {
    const entry = { target, isIntersecting, boundingClientRect: { height } } as unknown as IntersectionObserverEntry;
    act(() => this.callback([entry], this as unknown as IntersectionObserver));
  }
  /** Reports `target` to each observer that watches it within `margin` pixels above and below. */
  static fire(margin: number, target: Element, isIntersecting: boolean, height: number) {
    for (const observer of FakeObserver.all) {
      if (observer.options.rootMargin === `${margin}px 0px` && observer.targets.has(target)) observer.report(target, isIntersecting, height);
    }
  }
}
