import { areaColorCycle, colorHex } from '../../model/tables';
import type { HoverProps } from '../hover';

const capitalised = (name: string) => name.charAt(0).toUpperCase() + name.slice(1);

/** The six colour names as swatches; `kind` names what the colour is for in the hover help. */
export function ColorSwatches({
  value,
  onChange,
  kind,
  hoverProps,
}: {
  value: string;
  onChange: (color: string) => void;
  kind: 'area' | 'project';
  hoverProps: HoverProps;
}) {
  return (
    <div className="color-row">
      {areaColorCycle.map((name) => (
        <button
          key={name}
          type="button"
          className={name === value ? 'color-swatch active' : 'color-swatch'}
          style={{ background: colorHex[name] }}
          aria-label={name}
          onClick={() => onChange(name)}
          {...hoverProps(capitalised(name), `Set ${kind} color to ${name}.`)}
        />
      ))}
    </div>
  );
}
