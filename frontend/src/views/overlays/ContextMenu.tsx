import { useEffect, useRef, useState, type KeyboardEvent, type MouseEvent } from 'react';
import { contextMenuItems, contextMenuPosition, wrappedIndex } from '../../actions/contextMenuTable';
import { colorOf } from '../../model/tables';
import { INBOX_PROJECT_ID, type Project, type Task, type TaskPatch } from '../../model/types';
import type { HoverProps } from '../hover';

export interface ContextMenuProps {
  task: Task;
  x: number;
  y: number;
  projects: readonly Project[];
  viewport: { width: number; height: number };
  onChange: (patch: TaskPatch) => void;
  onDelete: () => void;
  onClose: () => void;
  hoverProps: HoverProps;
}

const stop = (event: MouseEvent) => event.stopPropagation();

/** The task's menu at the pointer: its items come from the context-menu table. */
export function ContextMenu({ task, x, y, projects, viewport, onChange, onDelete, onClose, hoverProps }: ContextMenuProps) {
  const menu = useRef<HTMLDivElement>(null);
  const [submenu, setSubmenu] = useState(false);
  const { left, top } = contextMenuPosition(x, y, viewport);

  useEffect(() => {
    menu.current?.focus();
    window.addEventListener('click', onClose);
    return () => window.removeEventListener('click', onClose);
  }, [onClose]);

  const onKeyDown = (event: KeyboardEvent) => {
    if (event.key === 'Escape') {
      setSubmenu(false);
      onClose();
    } else if (event.key === 'ArrowDown' || event.key === 'ArrowUp') {
      const items = [...(menu.current?.querySelectorAll<HTMLElement>('[role="menuitem"]') ?? [])];
      const current = items.indexOf(document.activeElement as HTMLElement);
      items[wrappedIndex(current, event.key === 'ArrowDown' ? 1 : -1, items.length)]?.focus();
    } else {
      return;
    }
    // The window's key handler moves the task selection with these keys; inside the menu they are the menu's.
    event.preventDefault();
    event.stopPropagation();
  };

  const targets = projects.filter((p) => p.id !== INBOX_PROJECT_ID && !p.archived);
  return (
    <div
      ref={menu}
      className="context-menu"
      role="menu"
      tabIndex={-1}
      style={{ left, top }}
      onClick={stop}
      onMouseDown={stop}
      onContextMenu={(event) => event.preventDefault()}
      onKeyDown={onKeyDown}
    >
      {contextMenuItems(task).map((item, index) => {
        switch (item.kind) {
          case 'separator':
            return <div key={index} className="context-menu-sep" />;
          case 'change':
            return (
              <div
                key={index}
                className="context-menu-item"
                role="menuitem"
                tabIndex={-1}
                onClick={() => {
                  onClose();
                  onChange(item.patch);
                }}
                {...hoverProps(item.hover.title, item.hover.body)}
              >
                {item.label}
              </div>
            );
          case 'projects': {
            const hover = hoverProps(item.hover.title, item.hover.body);
            return (
              <div
                key={index}
                className="context-menu-item context-menu-submenu"
                role="menuitem"
                tabIndex={-1}
                aria-haspopup="menu"
                onMouseEnter={() => {
                  setSubmenu(true);
                  hover.onMouseEnter();
                }}
                onMouseLeave={() => {
                  setSubmenu(false);
                  hover.onMouseLeave();
                }}
              >
                {item.label}
                {submenu && (
                  <div className="context-submenu" role="menu">
                    {targets.map((project) => {
                      const current = project.id === task.projectId;
                      return (
                        <div
                          key={project.id}
                          className={current ? 'context-menu-item context-menu-active' : 'context-menu-item'}
                          role="menuitem"
                          tabIndex={-1}
                          onClick={() => {
                            onClose();
                            onChange({ projectId: project.id });
                          }}
                          {...hoverProps(project.title, current ? 'Task is already in this project.' : `Move task to ${project.title}.`)}
                        >
                          <span className="context-menu-dot" style={{ background: colorOf(project.color) }} />
                          {project.title}
                        </div>
                      );
                    })}
                  </div>
                )}
              </div>
            );
          }
          case 'delete':
            return (
              <div
                key={index}
                className="context-menu-item context-menu-danger"
                role="menuitem"
                tabIndex={-1}
                onClick={() => {
                  onClose();
                  onDelete();
                }}
                {...hoverProps(item.hover.title, item.hover.body)}
              >
                {item.label}
              </div>
            );
        }
      })}
    </div>
  );
}
