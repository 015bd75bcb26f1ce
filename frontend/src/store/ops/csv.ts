import { exportCsvText, exportedNotice, exportFileName } from '../../csv/exportCsv';
import { importStoppedNotice, planCsvImport } from '../../csv/importPlan';
import {
  READ_FAILED_LOG,
  READ_FAILED_NOTICE,
  replaceConfirmation,
  startCsvImport,
  type CsvImportChange,
  type CsvImportState,
} from '../../csv/importState';
import { runInOrder, sendStep } from '../../csv/storeSteps';
import { newId } from '../../model/ids';
import { currentDay } from '../../rules/days';
import type { OpsContext } from '../context';
import { entitiesAsStored } from '../firstLoad';
import type { ConfirmationOps } from './confirmation';
import type { NoticeOps } from './notices';

/** CSV export and import; neither can be undone. */
export function csvOps(ctx: OpsContext, deps: { notices: NoticeOps; confirmation: ConfirmationOps; tags: { ensure: (label: string) => void } }) {
  const { notices, confirmation, tags } = deps;
  // The dialog's coming and going clears the hover text, as every overlay's does.
  const setImport = (csvImport: CsvImportState | null) =>
    ctx.update('shown', (o) => (Boolean(o.csvImport) === Boolean(csvImport) ? { csvImport } : { csvImport, hoverInfo: null }));

  /** Writes every held task, in list order, to the file the user chooses. */
  const exportAll = async (): Promise<void> => {
    const { tasks, projects, areas } = ctx.get().entities;
    const saved = await ctx.env.files.save(exportCsvText({ tasks, projects, areas }), exportFileName(currentDay()));
    if (saved) notices.show(exportedNotice(tasks.length));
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
      notices.show(READ_FAILED_NOTICE);
    }
  };

  const change = (patch: CsvImportChange) => {
    const current = ctx.get().shown.csvImport;
    if (current) setImport({ ...current, ...patch });
  };

  const cancel = () => setImport(null);

  /** Shows what the store holds; the client copy had already shown the whole import. */
  const reloadAsStored = async (): Promise<void> => {
    try {
      const snapshot = (await ctx.api.loadAll()).data ?? {};
      ctx.update('entities', (e) => entitiesAsStored(snapshot, e));
    } catch (error) {
      ctx.env.log('Reload after the stopped import failed:', error);
    }
  };

  /**
   * Applies the import to the client copy at once, then sends its steps one after another; the
   * first rejected create stops them. A replacement stopped part way leaves the store holding
   * neither the old data nor the import, so the page reloads and says how far it got.
   */
  const run = async (): Promise<void> => {
    const state = ctx.get().shown.csvImport;
    if (!state) return;
    const plan = planCsvImport({
      rows: state.rows,
      mapping: state.mapping,
      targetProjectId: state.targetProjectId,
      replaceExisting: state.replaceExisting,
      held: ctx.get().entities,
      newId,
    });
    if (plan.kind === 'nothing') {
      notices.show(plan.notice);
      setImport(null);
      return;
    }
    ctx.update('entities', plan.client);
    const sequence = runInOrder(plan.steps, (step) => sendStep(ctx.api, step));
    for (const label of plan.tagLabels) tags.ensure(label);
    notices.show(plan.notice);
    setImport(null);
    const outcome = await sequence;
    if (outcome.done) return;
    if (!plan.replaceExisting) {
      notices.reportSyncError(outcome.error);
      return;
    }
    ctx.env.log('API error:', outcome.error);
    await reloadAsStored();
    notices.show(importStoppedNotice(plan, outcome));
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
