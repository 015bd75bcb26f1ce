import { useOps, usePageState } from '../../store/pageContext';
import type { PageState } from '../../store/state';
import { FirstRunQuestion } from './FirstRunQuestion';

const selectFirstStart = (s: PageState) => s.session.firstStart;

/** The first-run question while the first load found a fresh store. */
export function FirstRunOverlay() {
  const firstStart = usePageState(selectFirstStart);
  const ops = useOps();
  return firstStart ? <FirstRunQuestion onAnswer={ops.sample.answerFirstRun} /> : null;
}
