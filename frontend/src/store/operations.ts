// Every change the views, editors and dialogs can make. Each one changes the client copy at once
// and sends its commands without waiting; replies are never read, failures become notices.
import type { DataApi } from '../api/types';
import { UndoHistory } from '../undo/UndoHistory';
import type { OpsContext, Environment, FormHandles } from './context';
import type { FormHandle, HoverInfo, ShellState } from './state';
import type { Store } from './store';
import { areaOps } from './ops/areas';
import { checklistOps } from './ops/checklist';
import { dayOps } from './ops/day';
import { deleteOps } from './ops/deletes';
import { loadOps } from './ops/load';
import { noticeOps } from './ops/notices';
import { panelOps } from './ops/panel';
import { sidebarOps } from './ops/sidebar';
import { tagOps } from './ops/tags';
import { taskOps } from './ops/tasks';
import { taskViewOps } from './ops/taskView';
import { viewOps } from './ops/view';

export function createOperations(store: Store<ShellState>, api: DataApi, env: Environment, history = new UndoHistory()) {
  const handles: FormHandles = { settings: null, taskEditor: null };
  const notices = noticeOps({ store, env });
  const ctx: OpsContext = {
    store,
    api,
    history,
    env,
    handles,
    send: (call) => {
      call.catch(notices.reportSyncError);
    },
    get: store.getState,
    setTasks: (change) => store.setState((s) => ({ tasks: change(s.tasks) })),
    setBlocks: (change) => store.setState((s) => ({ timeBlocks: change(s.timeBlocks) })),
  };
  const panel = panelOps(ctx);
  const setPanelNone = () => panel.setPanel({ type: 'none' });
  const day = dayOps(ctx);

  return {
    ...notices,
    ...panel,
    ...viewOps(ctx, panel.selectFocus),
    ...areaOps(ctx, panel.closePanel),
    ...taskOps(ctx, panel.closePanel, setPanelNone),
    ...checklistOps(ctx),
    ...taskViewOps(ctx),
    ...sidebarOps(ctx, panel.openPanel, panel.closePanel),
    ...deleteOps(ctx, panel.askConfirmation, panel.dismissConfirmation, setPanelNone),
    ...tagOps(ctx, setPanelNone),
    ...day,
    ...loadOps(ctx, day.clearPastBlocks, notices.showNotice),

    undo: () => history.undo(),
    redo: () => history.redo(),
    setSearch: (search: string) => store.setState({ search }),
    setTagFilter: (tagFilter: string | undefined) => store.setState({ tagFilter }),
    setSelection: (selection: { projectId?: string | undefined; areaId?: string | undefined }) =>
      store.setState({ selectedProjectId: selection.projectId, selectedAreaId: selection.areaId }),
    setHoverInfo: (hoverInfo: HoverInfo | null) => store.setState({ hoverInfo }),
    /** Presentation state that needs no rule of its own (zoom step, CSV import, first start). */
    setUi: (patch: Partial<Pick<ShellState, 'timelineZoom' | 'csvImport' | 'firstStart'>>) => store.setState(patch),
    registerSettingsForm: (handle: FormHandle | null) => {
      handles.settings = handle;
    },
    registerTaskEditor: (handle: FormHandle | null) => {
      handles.taskEditor = handle;
    },
    taskEditor: () => handles.taskEditor,
  };
}

export type Operations = ReturnType<typeof createOperations>;
