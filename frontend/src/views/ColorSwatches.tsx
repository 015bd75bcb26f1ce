import { areaColorCycle, colorHex, tagPalette } from '../model/tables';
import type { HoverProps } from './hover';

/** One choice of a colour picker: the value it sets, the colour it shows and what it says. */
export interface Swatch {
  value: string;
  color: string;
  label: string;
  hoverTitle: string;
  hoverBody: string;
}

const capitalised = (name: string) => name.charAt(0).toUpperCase() + name.slice(1);

/** The six colour names of areas and projects; `kind` names what the colour is for in the hover help. */
export const colorNameSwatches = (kind: 'area' | 'project'): readonly Swatch[] =>
  areaColorCycle.map((name) => ({
    value: name,
    color: colorHex[name],
    label: name,
    hoverTitle: capitalised(name),
    hoverBody: `Set ${kind} color to ${name}.`,
  }));

/** The tag palette's colours. */
export const tagSwatches: readonly Swatch[] = tagPalette.map((color) => ({
  value: color,
  color,
  label: `Set tag color ${color}`,
  hoverTitle: 'Tag Color',
  hoverBody: 'Set tag color.',
}));

/** A row of colour swatches, the chosen one marked active; `small` draws the tag manager's smaller ones. */
export function ColorSwatches({
  swatches,
  value,
  onChange,
  small = false,
  hoverProps,
}: {
  swatches: readonly Swatch[];
  value: string;
  onChange: (value: string) => void;
  small?: boolean;
  hoverProps: HoverProps;
}) {
  const swatchClass = small ? 'color-swatch-sm' : 'color-swatch';
  return (
    <div className={small ? 'tag-color-picker' : 'color-row'}>
      {swatches.map((swatch) => (
        <button
          key={swatch.value}
          type="button"
          className={swatch.value === value ? `${swatchClass} active` : swatchClass}
          style={{ background: swatch.color }}
          aria-label={swatch.label}
          onClick={() => onChange(swatch.value)}
          {...hoverProps(swatch.hoverTitle, swatch.hoverBody)}
        />
      ))}
    </div>
  );
}
