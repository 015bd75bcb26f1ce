// Every change the views, editors, dialogs and actions can make, in named groups. Each change
// updates the client copy at once and sends its commands without waiting; replies are never
// read, failures become notices. A group names the groups it builds on; none reaches past them.
import { gateUntilLoaded } from '../api/loadGate';
import { trackPendingCalls } from '../api/pendingCalls';
import type { DataApi } from '../api/types';
import type { Task } from '../model/types';
import { selectLookups } from './derived';
import { replaceTask } from './taskPatch';
import type { HoverInfo, PageState } from './state';
import type { Store } from './store';
import { UndoHistory } from '../undo/UndoHistory';
import { historyNotice } from '../undo/historyNotice';
import type { Environment, OpsContext } from './context';
import { areaOps, projectOps } from './ops/areas';
import { checklistOps } from './ops/checklist';
import { confirmationOps } from './ops/confirmation';
import { csvOps } from './ops/csv';
import { dayOps } from './ops/day';
import { dialogOps } from './ops/dialogs';
import { deleteOps } from './ops/deletes';
import { editorOps } from './ops/editors';
import { feedbackOps, type WebView } from './ops/feedback';
import { keyboardOps } from './ops/keyboard';
import { linkOps } from './ops/links';
import { loadOps } from './ops/load';
import { navigationOps } from './ops/navigation';
import { noticeOps } from './ops/notices';
import { orderingOps } from './ops/ordering';
import { panelOps } from './ops/panel';
import { prefsOps } from './ops/prefs';
import { quitOps } from './ops/quit';
import { settingsOps } from './ops/settings';
import { sampleOps } from './ops/sample';
import { tagOps } from './ops/tags';
import { taskOps } from './ops/tasks';
import { taskViewOps } from './ops/taskView';
import { timelineOps } from './ops/timeline';
import { timeboxOps } from './ops/timebox';

export function createOperations(store: Store<PageState>, api: DataApi, env: Environment, undoHistory = new UndoHistory(), webView?: WebView) {
  const notices = noticeOps({ update: store.update, env });
  const setTasks = (change: (tasks: Task[]) => Task[]) => store.update('entities', (e) => ({ tasks: change(e.tasks) }));
  const task = (id: string) => selectLookups(store.getState()).taskById.get(id);
  // Every call goes through the count, so quitting can wait for the last one (and for what its
  // failure handler made of it). None is sent before the store's data has been loaded.
  const calls = trackPendingCalls(gateUntilLoaded(api, () => store.getState().session.loaded));
  const ctx: OpsContext = {
    api: calls.api,
    history: undoHistory,
    env,
    get: store.getState,
    update: store.update,
    send: (call) => {
      void calls.track(call.catch(notices.reportSyncError));
    },
    setTasks,
    task,
    changeTask: (id, change) => {
      const held = task(id);
      if (held) setTasks((tasks) => replaceTask(tasks, held, change(held)));
    },
    setBlocks: (change) => store.update('entities', (e) => ({ timeBlocks: change(e.timeBlocks) })),
  };

  // One notice tells of the last undo or redo: a run of them (a held Ctrl+Z) replaces it
  // rather than stacking a notice per step.
  let historyNoticeId: string | undefined;
  const tellHistoryStep = (message: string) => {
    if (historyNoticeId !== undefined) notices.dismiss(historyNoticeId);
    notices.show(message);
    historyNoticeId = store.getState().shown.notices.at(-1)?.id;
  };

  const editors = editorOps();
  const confirmation = confirmationOps(ctx);
  const panel = panelOps(ctx, { confirmation, editors });
  const areas = areaOps(ctx, { panel });
  const projects = projectOps(ctx, { panel });
  const navigation = navigationOps(ctx, { panel, areas });
  const prefs = prefsOps(ctx, { navigation });
  const tasks = taskOps(ctx, { panel });
  const checklist = checklistOps(ctx);
  const tags = tagOps(ctx, { panel, notices });
  const deletes = deleteOps(ctx, { confirmation, panel, navigation });
  const settings = settingsOps(ctx, { prefs, panel });
  const day = dayOps(ctx);
  const timebox = timeboxOps(ctx, { panel });
  const load = loadOps(ctx, { day, notices, panel, navigation });
  const csv = csvOps(ctx, { notices, confirmation, navigation, tags, pending: calls });
  const sample = sampleOps(ctx, { confirmation, notices });
  const keyboard = keyboardOps(ctx, { panel, navigation });

  return {
    notices: { show: notices.show, dismiss: notices.dismiss },
    editors,
    confirmation,
    panel,
    areas,
    projects,
    navigation,
    prefs,
    tasks,
    checklist,
    tags,
    deletes,
    settings,
    day,
    load,
    csv,
    sample,
    taskView: taskViewOps(ctx),
    timeline: timelineOps(ctx, { prefs }),
    timebox,
    links: linkOps(),
    keyboard,
    quit: quitOps(ctx, { pending: calls, panel, confirmation, notices }),
    ordering: orderingOps(ctx),
    feedback: feedbackOps(webView),
    hover: { set: (hoverInfo: HoverInfo | null) => store.update('shown', { hoverInfo }) },
    dialogs: dialogOps(ctx),
    /**
     * Each says in a notice what it undid or redid (keys, menu and buttons all come here) and
     * returns the entry's label, or undefined when there was none.
     */
    history: {
      undo: () => {
        const label = undoHistory.undo();
        tellHistoryStep(historyNotice('undo', label));
        return label;
      },
      redo: () => {
        const label = undoHistory.redo();
        tellHistoryStep(historyNotice('redo', label));
        return label;
      },
    },
  };
}

export type Operations = ReturnType<typeof createOperations>;
