import { exportCsvText, exportedNotice, exportFailedNotice, exportFileName } from '../../csv/exportCsv';
import { importFailedNotice, planCsvImport } from '../../csv/importPlan';
import {
  READ_FAILED_LOG,
  readFailedNotice,
  replaceConfirmation,
  startCsvImport,
  type CsvImportChange,
  type CsvImportState,
} from '../../csv/importState';
import { newId } from '../../model/ids';
import { FileReadError } from '../../native/fs';
import { currentDay } from '../../rules/days';
import type { OpsContext } from '../context';
import { entitiesAsStored, type Entities } from '../firstLoad';
import type { ConfirmationOps } from './confirmation';
import type { NavigationOps } from './navigation';
import type { NoticeOps } from './notices';

/** CSV export and import; neither can be undone. */
export function csvOps(
  ctx: OpsContext,
  deps: {
    notices: NoticeOps;
    confirmation: ConfirmationOps;
    navigation: NavigationOps;
    tags: { ensure: (label: string) => void };
    /** Quitting waits for what this holds. */
    pending: { track<T>(work: Promise<T>): Promise<T> };
  },
) {
  const { notices, confirmation, navigation, tags, pending } = deps;
  // The dialog's coming and going clears the hover text, as every overlay's does.
  const setImport = (csvImport: CsvImportState | null) =>
    ctx.update('shown', (o) => (Boolean(o.csvImport) === Boolean(csvImport) ? { csvImport } : { csvImport, hoverInfo: null }));

  /** Writes every held task, in list order, to the file the user chooses; a failed write says so. */
  const exportAll = async (): Promise<void> => {
    const { tasks, projects, areas } = ctx.get().entities;
    try {
      const saved = await ctx.env.files.save(exportCsvText({ tasks, projects, areas }), exportFileName(currentDay()));
      if (saved) notices.show(exportedNotice(tasks.length));
    } catch (error) {
      ctx.env.log('CSV export error:', error);
      notices.show(exportFailedNotice(error));
    }
  };

  /** Asks for a file and opens the mapping dialog over it. */
  const openForImport = async (): Promise<void> => {
    try {
      const picked = await ctx.env.files.openCsv();
      if (picked === null) return;
      const started = startCsvImport(picked.path, picked.text);
      if ('notice' in started) notices.show(started.notice);
      else setImport(started.state);
    } catch (error) {
      ctx.env.log(READ_FAILED_LOG, error);
      notices.show(readFailedNotice(error instanceof FileReadError ? error.reason : undefined));
    }
  };

  const change = (patch: CsvImportChange) => {
    const current = ctx.get().shown.csvImport;
    if (current) setImport({ ...current, ...patch });
  };

  const cancel = () => setImport(null);

  /** Clears what the page shows of records that `after` no longer holds. */
  const forgetRecordsGone = (before: Pick<Entities, 'areas' | 'projects' | 'tasks'>) => {
    const after = ctx.get().entities;
    const gone = <T extends { id: string }>(was: readonly T[], now: readonly T[]) => {
      const kept = new Set(now.map((r) => r.id));
      return new Set(was.filter((r) => !kept.has(r.id)).map((r) => r.id));
    };
    navigation.forgetDeleted({
      areaIds: gone(before.areas, after.areas),
      projectIds: gone(before.projects, after.projects),
      taskIds: gone(before.tasks, after.tasks),
    });
  };

  /** Shows what the store holds after it refused the import. */
  const reloadAsStored = async (): Promise<void> => {
    const shown = ctx.get().entities;
    try {
      const snapshot = (await ctx.api.loadAll()).data ?? {};
      ctx.update('entities', (e) => entitiesAsStored(snapshot, e));
      forgetRecordsGone(shown);
    } catch (error) {
      ctx.env.log('Reload after the refused import failed:', error);
    }
  };

  /**
   * Applies the import to the client copy at once and sends it as one call, which the store keeps
   * whole or not at all. The notice waits for its answer; a refusal reloads the lists and says so.
   * A large file takes seconds to plan and draw, so the dialog first paints that it is working.
   */
  const run = (): Promise<void> => {
    const state = ctx.get().shown.csvImport;
    if (!state || state.importing) return Promise.resolve();
    setImport({ ...state, importing: true });
    const painted = ctx.env.afterNextPaint?.();
    if (!painted) return importNow();
    // Until the import is sent, a quit would find no call to wait for.
    return pending.track(painted.then(importNow));
  };

  const importNow = async (): Promise<void> => {
    const state = ctx.get().shown.csvImport;
    // Closed while the working dialog was painted.
    if (!state?.importing) return;
    const held = ctx.get().entities;
    const plan = planCsvImport({
      rows: state.rows,
      mapping: state.mapping,
      targetProjectId: state.targetProjectId,
      replaceExisting: state.replaceExisting,
      held,
      newId,
    });
    if (plan.kind === 'nothing') {
      notices.show(plan.notice);
      setImport(null);
      return;
    }
    ctx.update('entities', plan.client);
    if (plan.replaceExisting) {
      // The store removes the blocks of the tasks it removes; free blocks stay.
      const removed = new Set(held.tasks.map((t) => t.id));
      ctx.setBlocks((blocks) => blocks.filter((b) => !b.taskId || !removed.has(b.taskId)));
      forgetRecordsGone(held);
    }
    setImport(null);
    try {
      await ctx.api.importRecords(plan.records);
    } catch (error) {
      ctx.env.log('API error:', error);
      await reloadAsStored();
      notices.show(importFailedNotice(plan.replaceExisting, error));
      return;
    }
    for (const label of plan.tagLabels) tags.ensure(label);
    notices.show(plan.notice);
  };

  /** The dialog's Import button: replace mode asks first. */
  const confirm = () => {
    const state = ctx.get().shown.csvImport;
    if (!state) return;
    if (!state.replaceExisting) {
      void run();
      return;
    }
    confirmation.ask({
      ...replaceConfirmation,
      variant: 'delete',
      onSave: () => {
        confirmation.dismiss();
        void run();
      },
    });
  };

  return { exportAll, openForImport, change, cancel, confirm, run };
}

export type CsvOps = ReturnType<typeof csvOps>;
