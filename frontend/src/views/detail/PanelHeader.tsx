import type { HoverProps } from '../hover';

interface PanelHeaderProps {
  title: string;
  saveHelp: string;
  cancelHelp: string;
  onSave: () => void;
  onCancel: () => void;
  hoverProps: HoverProps;
}

/** The header of the panels that edit a working copy: its title, Save and Cancel. */
export function PanelHeader({ title, saveHelp, cancelHelp, onSave, onCancel, hoverProps }: PanelHeaderProps) {
  return (
    <div className="panel-header">
      <span>{title}</span>
      <div className="panel-actions">
        <button type="button" className="btn-primary" onClick={onSave} {...hoverProps('Save', saveHelp)}>
          Save
        </button>
        <button type="button" className="btn-secondary" onClick={onCancel} {...hoverProps('Cancel', cancelHelp)}>
          Cancel
        </button>
      </div>
    </div>
  );
}
