import type { ActionName } from '../../actions/registry';
import { shortcutGroups } from '../../actions/shortcuts';
import { usePerform } from '../../actions/usePerform';
import { moveTargetProjects } from '../../rules/moveTargets';
import { useOps, usePageState } from '../../store/pageContext';
import { selectLookups } from '../../store/derived';
import type { PageState } from '../../store/state';
import { useHoverProps } from '../hover';
import { AboutDialog } from './AboutDialog';
import { CsvImportOverlay } from '../csv/CsvImportOverlay';
import { FirstRunOverlay } from '../sample/FirstRunOverlay';
import { ConfirmDialog } from './ConfirmDialog';
import { ContextMenu } from './ContextMenu';
import { Notices } from './Notices';
import { ShortcutsDialog } from './ShortcutsDialog';

const select = {
  confirmation: (s: PageState) => s.shown.confirmation,
  about: (s: PageState) => s.shown.aboutDialog,
  shortcuts: (s: PageState) => s.shown.shortcutsDialog,
  menu: (s: PageState) => s.shown.contextMenu,
  projects: (s: PageState) => s.entities.projects,
};

/** The task menu, shown only while its task is still held. */
function TaskContextMenu() {
  const ops = useOps();
  const perform = usePerform<ActionName>();
  const hoverProps = useHoverProps();
  const menu = usePageState(select.menu);
  const task = usePageState((s) => (menu ? selectLookups(s).taskById.get(menu.taskId) : undefined));
  const projects = usePageState(select.projects);
  if (!menu || !task) return null;
  return (
    <ContextMenu
      task={task}
      x={menu.x}
      y={menu.y}
      targets={moveTargetProjects(projects)}
      viewport={{ width: window.innerWidth, height: window.innerHeight }}
      perform={perform}
      onClose={ops.dialogs.closeContextMenu}
      hoverProps={hoverProps}
    />
  );
}

/**
 * Everything laid over the page, later ones above earlier ones: the context menu, the CSV import
 * dialog, the first-run question, About, the shortcuts, the question asked and the notices.
 */
export function Overlays() {
  const ops = useOps();
  const confirmation = usePageState(select.confirmation);
  const about = usePageState(select.about);
  const shortcuts = usePageState(select.shortcuts);
  const hoverProps = useHoverProps();
  return (
    <>
      <TaskContextMenu />
      <CsvImportOverlay />
      <FirstRunOverlay />
      {about && <AboutDialog onClose={ops.dialogs.closeAbout} />}
      {shortcuts && <ShortcutsDialog groups={shortcutGroups} onClose={ops.dialogs.toggleShortcuts} />}
      {confirmation && <ConfirmDialog confirmation={confirmation} dismiss={ops.confirmation.dismiss} hoverProps={hoverProps} />}
      <Notices />
    </>
  );
}
