import { useOps, usePageState } from '../../store/pageContext';
import type { PageState } from '../../store/state';
import { useHoverProps } from '../hover';
import { CsvImportDialog } from './CsvImportDialog';

const selectImport = (s: PageState) => s.shown.csvImport;
const selectProjects = (s: PageState) => s.entities.projects;

/** The mapping dialog while an import is under way. */
export function CsvImportOverlay() {
  const importState = usePageState(selectImport);
  const projects = usePageState(selectProjects);
  const ops = useOps();
  const hoverProps = useHoverProps();
  if (!importState) return null;
  return (
    <CsvImportDialog
      importState={importState}
      projects={projects}
      onChange={ops.csv.change}
      onCancel={ops.csv.cancel}
      onImport={ops.csv.confirm}
      hoverProps={hoverProps}
    />
  );
}
