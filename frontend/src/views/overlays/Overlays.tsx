import { useOps, usePageState } from '../../store/pageContext';
import type { PageState } from '../../store/state';
import { CsvImportOverlay } from '../csv/CsvImportOverlay';
import { FirstRunOverlay } from '../sample/FirstRunOverlay';
import { ConfirmDialog } from './ConfirmDialog';
import { Notices } from './Notices';

const selectConfirmation = (s: PageState) => s.overlays.confirmation;

/** What is laid over the page: the question asked and the notices. */
export function Overlays() {
  const confirmation = usePageState(selectConfirmation);
  const ops = useOps();
  return (
    <>
      <CsvImportOverlay />
      <FirstRunOverlay />
      {confirmation && <ConfirmDialog confirmation={confirmation} dismiss={ops.confirmation.dismiss} />}
      <Notices />
    </>
  );
}
