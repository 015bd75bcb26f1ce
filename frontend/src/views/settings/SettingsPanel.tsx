import { useEffect, useRef, useState } from 'react';
import { areaColorCycle, colorHex } from '../../model/tables';
import type { DisplayToggles } from '../../prefs/prefs';
import { UI_SCALE_LEAST, UI_SCALE_MOST } from '../../prefs/uiScale';
import { endHoursAfter, hourLabel, settingsChanged, startHours, withStartHour, type SettingsValues } from '../../rules/settingsValues';
import type { FormHandle } from '../../store/state';
import { PanelHeader } from '../detail/PanelHeader';
import type { HoverProps } from '../hover';
import { PauseIcon } from '../icons';
import { Select, SettingsGroup, Toggle } from './controls';
import {
  badgeOptions,
  displayToggleTexts,
  groupingToggles,
  themeOptions,
  timeboxVisibilityToggles,
  timelineVisibilityToggles,
  type BooleanToggle,
  type DisplayKind,
} from './settingsTexts';

export interface SettingsPanelProps {
  values: SettingsValues;
  desktop: boolean;
  onSave: (values: SettingsValues) => void;
  /** Applies a scale at once while the slider moves. */
  onPreviewScale: (scale: number) => void;
  onCancel: () => void;
  /** Lends the page the form's handle while it is shown, and takes it back with null. */
  registerForm: (handle: FormHandle | null) => void;
  hoverProps: HoverProps;
}

const tabs = ['Task View', 'Timeline View', 'Timebox View', 'Appearance'] as const;
type Tab = (typeof tabs)[number];

/** The marks a card or block shows for a status: active, paused and overdue. */
function StatusMarks() {
  return (
    <>
      {' (● '}
      <PauseIcon />
      {' !)'}
    </>
  );
}

const hourOptions = (hours: readonly number[]) => hours.map((value) => ({ value, label: hourLabel(value) }));

/** "Settings": four tabs over a working copy of the preferences, handed back on Save. */
export function SettingsPanel({ values, desktop, onSave, onPreviewScale, onCancel, registerForm, hoverProps }: SettingsPanelProps) {
  const [opened] = useState(values);
  const [working, setWorking] = useState(values);
  const [tab, setTab] = useState<Tab>('Task View');
  const latest = useRef(working);
  latest.current = working;

  const set = (patch: Partial<SettingsValues>) => setWorking((w) => ({ ...w, ...patch }));
  const setDisplay = (kind: DisplayKind, key: keyof DisplayToggles, on: boolean) => setWorking((w) => ({ ...w, [kind]: { ...w[kind], [key]: on } }));

  useEffect(() => {
    registerForm({
      isDirty: () => settingsChanged(opened, latest.current, opened.uiScale),
      save: () => onSave(latest.current),
      // Leaving without saving must not leave the previewed scale behind.
      discard: () => onPreviewScale(opened.uiScale),
    });
    return () => registerForm(null);
  }, [registerForm, onSave, onPreviewScale, opened]);

  const cancel = () => {
    onPreviewScale(opened.uiScale);
    onCancel();
  };

  const booleanToggles = (toggles: readonly BooleanToggle[]) =>
    toggles.map((t) => (
      <Toggle
        key={t.key}
        label={t.label}
        help={t.help}
        {...(t.title ? { title: t.title } : {})}
        hoverProps={hoverProps}
        checked={working[t.key]}
        onChange={(on) => set({ [t.key]: on })}
      />
    ));

  const displayGroup = (kind: DisplayKind) => (
    <SettingsGroup title="Display">
      <div className="settings-toggles-grid">
        {displayToggleTexts.map((t) => (
          <Toggle
            key={t.key}
            label={t.label}
            after={t.statusMarks && <StatusMarks />}
            help={t.help[kind]}
            hoverProps={hoverProps}
            checked={working[kind][t.key]}
            onChange={(on) => setDisplay(kind, t.key, on)}
          />
        ))}
      </div>
    </SettingsGroup>
  );

  return (
    <div className="panel-form settings-horizontal">
      <PanelHeader
        title="Settings"
        saveHelp="Apply all settings changes."
        cancelHelp="Discard settings changes."
        onSave={() => onSave(working)}
        onCancel={cancel}
        hoverProps={hoverProps}
      />
      <div className="settings-tabs">
        <div className="settings-tab-bar" role="tablist">
          {tabs.map((name) => (
            <button
              key={name}
              type="button"
              role="tab"
              aria-selected={tab === name}
              className={tab === name ? 'active' : ''}
              onClick={() => setTab(name)}
            >
              {name}
            </button>
          ))}
        </div>
        <div className="settings-tab-content" role="tabpanel" aria-label={tab}>
          {tab === 'Task View' && (
            <>
              {displayGroup('cardDisplay')}
              <SettingsGroup title="Grouping">{booleanToggles(groupingToggles)}</SettingsGroup>
            </>
          )}
          {tab === 'Timeline View' && (
            <>
              {displayGroup('tlDisplay')}
              <SettingsGroup title="Visibility">{booleanToggles(timelineVisibilityToggles)}</SettingsGroup>
            </>
          )}
          {tab === 'Timebox View' && (
            <>
              {displayGroup('tbDisplay')}
              <SettingsGroup title="Schedule">
                <Select
                  label="Start Hour"
                  help="First visible hour in the Timebox day planner."
                  hoverProps={hoverProps}
                  value={working.tbStartHour}
                  options={hourOptions(startHours)}
                  onChange={(start) => set(withStartHour(start, working.tbEndHour))}
                />
                <Select
                  label="End Hour"
                  help="Last visible hour in the Timebox day planner."
                  hoverProps={hoverProps}
                  value={working.tbEndHour}
                  options={hourOptions(endHoursAfter(working.tbStartHour))}
                  onChange={(tbEndHour) => set({ tbEndHour })}
                />
              </SettingsGroup>
              <SettingsGroup title="Visibility">{booleanToggles(timeboxVisibilityToggles)}</SettingsGroup>
            </>
          )}
          {tab === 'Appearance' && (
            <>
              <SettingsGroup title="Display">
                <Select
                  label="Theme"
                  help="Choose light, dark, or system-matched appearance."
                  hoverProps={hoverProps}
                  value={working.theme}
                  options={themeOptions}
                  onChange={(theme) => set({ theme })}
                />
                <label
                  className="settings-field settings-scale-field"
                  {...hoverProps('UI Scale', 'Scale the entire interface. Affects text, spacing, and element sizes.')}
                >
                  <span className="scale-field-label">UI Scale</span>
                  <input
                    type="range"
                    className="scale-slider"
                    min={UI_SCALE_LEAST}
                    max={UI_SCALE_MOST}
                    step={0.05}
                    value={working.uiScale}
                    onChange={(event) => {
                      const uiScale = Number(event.target.value);
                      set({ uiScale });
                      onPreviewScale(uiScale);
                    }}
                  />
                  <span className="scale-label">{Math.round(working.uiScale * 100)}%</span>
                </label>
                <div className="settings-field" {...hoverProps('Inbox Color', 'Set the color of the Inbox column header.')}>
                  <span>Inbox Color</span>
                  <div className="color-row">
                    {areaColorCycle.map((name) => (
                      <button
                        key={name}
                        type="button"
                        className={name === working.inboxColor ? 'color-swatch active' : 'color-swatch'}
                        style={{ background: colorHex[name] }}
                        aria-label={name}
                        onClick={() => set({ inboxColor: name })}
                      />
                    ))}
                  </div>
                </div>
              </SettingsGroup>
              {desktop && (
                <SettingsGroup title="Notifications">
                  <Select
                    label="Dock Badge"
                    help="Show a task count badge on the dock icon."
                    hoverProps={hoverProps}
                    value={working.badgeCount}
                    options={badgeOptions}
                    onChange={(badgeCount) => set({ badgeCount })}
                  />
                </SettingsGroup>
              )}
            </>
          )}
        </div>
      </div>
    </div>
  );
}
