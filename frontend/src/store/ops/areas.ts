import { newId } from '../../model/ids';
import type { Area, Project } from '../../model/types';
import type { OpsContext } from '../context';

export interface AreaFields {
  id?: string | undefined;
  title: string;
  color: string;
  description?: string | undefined;
}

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

export function areaOps(ctx: OpsContext, closePanel: () => void) {
  const saveArea = (form: AreaFields) => {
    const { id, title, color, description } = form;
    if (id) {
      ctx.store.setState((s) => ({
        areas: s.areas.map((a) => (a.id === id ? withDescription({ ...a, title, color }, description) : a)),
      }));
      ctx.send(ctx.api.updateArea(id, { title, color, description }));
    } else {
      const area = withDescription<Area>(
        { id: newId(), title, color, collapsed: false, sortOrder: ctx.get().areas.length },
        description,
      );
      ctx.store.setState((s) => ({ areas: [...s.areas, area] }));
      ctx.send(ctx.api.createArea(area));
    }
    closePanel();
  };

  const saveProject = (form: ProjectFields) => {
    const { id, title, areaId, color, description } = form;
    if (id) {
      ctx.store.setState((s) => ({
        projects: s.projects.map((p) => (p.id === id ? withDescription({ ...p, title, areaId, color }, description) : p)),
      }));
      ctx.send(ctx.api.updateProject(id, { title, areaId, color, description }));
    } else {
      const project = withDescription<Project>(
        { id: newId(), title, areaId, color, sortOrder: ctx.get().projects.length, archived: false },
        description,
      );
      ctx.store.setState((s) => ({ projects: [...s.projects, project] }));
      ctx.send(ctx.api.createProject(project));
    }
    closePanel();
  };

  return { saveArea, saveProject };
}
