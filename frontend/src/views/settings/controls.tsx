import type { ReactNode } from 'react';
import type { HoverProps } from '../hover';

interface Help {
  label: string;
  /** Drawn after the label, inside it. */
  after?: ReactNode;
  help: string;
  hoverProps: HoverProps;
  /** The hover title when it is not the label. */
  title?: string;
}

export function SettingsGroup({ title, children }: { title: string; children: ReactNode }) {
  return (
    <div className="settings-group">
      <div className="settings-subheader">{title}</div>
      <div className="settings-group-col">{children}</div>
    </div>
  );
}

export function Toggle({
  label,
  after,
  help,
  hoverProps,
  title,
  checked,
  onChange,
}: Help & { checked: boolean; onChange: (checked: boolean) => void }) {
  return (
    <label className="settings-toggle" {...hoverProps(title ?? label, help)}>
      <input type="checkbox" checked={checked} onChange={(event) => onChange(event.target.checked)} />
      <span>
        {label}
        {after}
      </span>
    </label>
  );
}

export function Select<V extends string | number>({
  label,
  help,
  hoverProps,
  value,
  options,
  onChange,
}: Help & { value: V; options: readonly { value: V; label: string }[]; onChange: (value: V) => void }) {
  return (
    <label className="settings-field" {...hoverProps(label, help)}>
      <span>{label}</span>
      <select
        className="settings-select"
        value={String(value)}
        onChange={(event) => onChange(options.find((o) => String(o.value) === event.target.value)!.value)}
      >
        {options.map((option) => (
          <option key={String(option.value)} value={String(option.value)}>
            {option.label}
          </option>
        ))}
      </select>
    </label>
  );
}
