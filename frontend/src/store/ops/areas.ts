import { newId } from '../../model/ids';
import type { Area, Project } from '../../model/types';
import type { OpsContext } from '../context';
import type { PanelOps } from './panel';

/** What the area form hands over; without an id it creates. */
export interface AreaFields {
  id?: string | undefined;
  title: string;
  color: string;
  description?: string | undefined;
}

/** What the project form hands over; without an id it creates. */
export interface ProjectFields extends AreaFields {
  areaId: string;
}

/** Sets or removes the optional description, so that the client copy never holds undefined. */
function withDescription<T extends { description?: string }>(record: T, description: string | undefined): T {
  const next = { ...record };
  if (description === undefined) delete next.description;
  else next.description = description;
  return next;
}

/** Area changes are not undoable. */
export function areaOps(ctx: OpsContext, deps: { panel: PanelOps }) {
  const setAreas = (change: (areas: Area[]) => Area[]) => ctx.update('entities', (e) => ({ areas: change(e.areas) }));

  const save = (form: AreaFields) => {
    const { id, title, color, description } = form;
    if (id) {
      setAreas((areas) => areas.map((a) => (a.id === id ? withDescription({ ...a, title, color }, description) : a)));
      ctx.send(ctx.api.updateArea(id, { title, color, description }));
    } else {
      const area = withDescription<Area>({ id: newId(), title, color, collapsed: false, sortOrder: ctx.get().entities.areas.length }, description);
      setAreas((areas) => [...areas, area]);
      ctx.send(ctx.api.createArea(area));
    }
    deps.panel.close();
  };

  const setCollapsed = (areaId: string, collapsed: boolean) => {
    setAreas((areas) => areas.map((a) => (a.id === areaId ? { ...a, collapsed } : a)));
    ctx.send(ctx.api.updateArea(areaId, { collapsed }));
  };

  /** Opens or closes an area group; the flag stays flipped when the store fails. */
  const toggleCollapsed = (areaId: string) => {
    const area = ctx.get().entities.areas.find((a) => a.id === areaId);
    if (area) setCollapsed(areaId, !area.collapsed);
  };

  /** Opens the area group when it is collapsed; sends nothing otherwise. */
  const expand = (areaId: string) => {
    if (ctx.get().entities.areas.find((a) => a.id === areaId)?.collapsed) setCollapsed(areaId, false);
  };

  return { save, toggleCollapsed, expand };
}

/** Project changes are not undoable. */
export function projectOps(ctx: OpsContext, deps: { panel: PanelOps }) {
  const save = (form: ProjectFields) => {
    const { id, title, areaId, color, description } = form;
    if (id) {
      ctx.update('entities', (e) => ({
        projects: e.projects.map((p) => (p.id === id ? withDescription({ ...p, title, areaId, color }, description) : p)),
      }));
      ctx.send(ctx.api.updateProject(id, { title, areaId, color, description }));
    } else {
      const project = withDescription<Project>(
        { id: newId(), title, areaId, color, sortOrder: ctx.get().entities.projects.length, archived: false },
        description,
      );
      ctx.update('entities', (e) => ({ projects: [...e.projects, project] }));
      ctx.send(ctx.api.createProject(project));
    }
    deps.panel.close();
  };

  return { save };
}

export type AreaOps = ReturnType<typeof areaOps>;
