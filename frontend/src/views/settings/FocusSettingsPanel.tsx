import { useState } from 'react';
import type { FocusFilter } from '../../model/tables';
import { toggledFilter } from '../../rules/settingsValues';
import { PanelHeader } from '../detail/PanelHeader';
import type { HoverProps } from '../hover';
import { focusFilterRows } from './settingsTexts';

export interface FocusSettingsPanelProps {
  visible: readonly FocusFilter[];
  onSave: (visible: FocusFilter[]) => void;
  onCancel: () => void;
  hoverProps: HoverProps;
}

/** "Focus Settings": which focus filters the sidebar shows. */
export function FocusSettingsPanel({ visible, onSave, onCancel, hoverProps }: FocusSettingsPanelProps) {
  const [working, setWorking] = useState<FocusFilter[]>(() => [...visible]);
  return (
    <div className="panel-form">
      <PanelHeader
        title="Focus Settings"
        saveHelp="Apply focus filter visibility changes."
        cancelHelp="Discard changes."
        onSave={() => onSave(working)}
        onCancel={onCancel}
        hoverProps={hoverProps}
      />
      <div className="focus-settings-subheading">Show in Focus</div>
      <div className="focus-settings-list">
        {focusFilterRows.map((row) => (
          <label key={row.key} className="focus-settings-row">
            <span>{row.icon}</span>
            <span className="focus-settings-label">{row.label}</span>
            <input
              type="checkbox"
              aria-label={row.label}
              checked={working.includes(row.key)}
              onChange={(event) => setWorking((list) => toggledFilter(list, row.key, event.target.checked))}
            />
          </label>
        ))}
      </div>
    </div>
  );
}
