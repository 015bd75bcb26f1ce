import { useEffect, useLayoutEffect, useRef, useState, type KeyboardEvent, type MouseEvent } from 'react';
import type { ActionTarget } from '../../actions/action';
import { contextMenuItems, contextMenuPosition, submenuPlacement, wrappedIndex, type ContextMenuItem } from '../../actions/contextMenuTable';
import type { ActionName } from '../../actions/registry';
import { colorOf } from '../../model/tables';
import type { Project, Task } from '../../model/types';
import { focusByKeyboard } from '../../store/documentFocus';
import type { HoverProps } from '../hover';

export interface ContextMenuProps {
  task: Task;
  x: number;
  y: number;
  /** The projects the task may be moved to, in list order. */
  targets: readonly Project[];
  viewport: { width: number; height: number };
  /** Runs a registry action aimed at the menu's task (and a project of the submenu). */
  perform: (name: ActionName, target: ActionTarget) => void;
  onClose: () => void;
  hoverProps: HoverProps;
}

const stop = (event: MouseEvent) => event.stopPropagation();

/** The items of one level of the menu: the menu's own, or the open submenu's. */
const itemsOf = (level: Element | null | undefined) => [...(level?.querySelectorAll<HTMLElement>(':scope > [role="menuitem"]') ?? [])];

/** The task's menu at the pointer: its items come from the context-menu table and run registry actions. */
export function ContextMenu({ task, x, y, targets, viewport, perform, onClose, hoverProps }: ContextMenuProps) {
  const menu = useRef<HTMLDivElement>(null);
  const submenuItem = useRef<HTMLDivElement>(null);
  const submenuList = useRef<HTMLDivElement>(null);
  const [submenu, setSubmenu] = useState<'closed' | 'pointer' | 'keyboard'>('closed');
  const [placement, setPlacement] = useState<{ side: 'right' | 'left'; raise: number }>({ side: 'right', raise: 0 });
  const { left, top } = contextMenuPosition(x, y, viewport);
  const { width: windowWidth, height: windowHeight } = viewport;

  useEffect(() => {
    menu.current?.focus();
    window.addEventListener('click', onClose);
    return () => window.removeEventListener('click', onClose);
  }, [onClose]);

  // Placed once drawn, before it is painted: its size is known only then.
  useLayoutEffect(() => {
    const item = submenuItem.current;
    const list = submenuList.current;
    if (submenu === 'closed' || !item || !list) return;
    const box = item.getBoundingClientRect();
    setPlacement(
      submenuPlacement(
        { left: box.left, top: box.top, width: box.width, height: box.height },
        { width: list.offsetWidth, height: list.offsetHeight },
        { width: windowWidth, height: windowHeight },
      ),
    );
    if (submenu === 'keyboard') focusByKeyboard(itemsOf(list)[0]);
  }, [submenu, windowWidth, windowHeight]);

  const run = (name: ActionName, projectId?: string) => {
    onClose();
    perform(name, projectId === undefined ? { taskId: task.id } : { taskId: task.id, projectId });
  };

  const closeSubmenu = () => {
    setSubmenu('closed');
    focusByKeyboard(submenuItem.current);
  };

  const onKeyDown = (event: KeyboardEvent) => {
    const focused = document.activeElement as HTMLElement | null;
    const inSubmenu = submenuList.current?.contains(focused) ?? false;
    if (event.key === 'Escape') {
      if (inSubmenu) closeSubmenu();
      else onClose();
    } else if (event.key === 'ArrowDown' || event.key === 'ArrowUp') {
      const items = itemsOf(inSubmenu ? submenuList.current : menu.current);
      const current = items.indexOf(focused as HTMLElement);
      focusByKeyboard(items[wrappedIndex(current, event.key === 'ArrowDown' ? 1 : -1, items.length)]);
    } else if (event.key === 'ArrowRight' && focused === submenuItem.current) {
      setSubmenu('keyboard');
    } else if (event.key === 'ArrowLeft' && inSubmenu) {
      closeSubmenu();
    } else if ((event.key === 'Enter' || event.key === ' ') && focused?.getAttribute('role') === 'menuitem') {
      if (focused === submenuItem.current) setSubmenu('keyboard');
      else focused.click();
    } else {
      return;
    }
    // The window's key handler moves the task selection with these keys; inside the menu they are the menu's.
    event.preventDefault();
    event.stopPropagation();
  };

  const renderItem = (item: ContextMenuItem, index: number) => {
    switch (item.kind) {
      case 'separator':
        return <div key={index} className="context-menu-sep" />;
      case 'action':
        return (
          <div
            key={index}
            className={item.action === 'deleteTask' ? 'context-menu-item context-menu-danger' : 'context-menu-item'}
            role="menuitem"
            tabIndex={-1}
            onClick={() => run(item.action)}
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
            ref={submenuItem}
            className="context-menu-item context-menu-submenu"
            role="menuitem"
            tabIndex={-1}
            aria-haspopup="menu"
            aria-expanded={submenu !== 'closed'}
            onMouseEnter={() => {
              setSubmenu('pointer');
              hover.onMouseEnter();
            }}
            onMouseLeave={() => {
              setSubmenu('closed');
              hover.onMouseLeave();
            }}
          >
            {item.label}
            {submenu !== 'closed' && (
              <div
                ref={submenuList}
                className={placement.side === 'left' ? 'context-submenu context-submenu-left' : 'context-submenu'}
                style={{ top: -placement.raise }}
                role="menu"
              >
                {targets.map((project) => {
                  const current = project.id === task.projectId;
                  return (
                    <div
                      key={project.id}
                      className={current ? 'context-menu-item context-menu-active' : 'context-menu-item'}
                      role="menuitem"
                      tabIndex={-1}
                      onClick={() => run(item.action, project.id)}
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
    }
  };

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
      {contextMenuItems(task).map(renderItem)}
    </div>
  );
}
