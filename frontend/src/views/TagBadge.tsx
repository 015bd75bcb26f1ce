import type { CSSProperties, ReactNode } from 'react';

/** A label with no definition in the tag list is drawn in greys. */
export function tagBadgeStyle(color: string | undefined): CSSProperties {
  return {
    background: `color-mix(in srgb, ${color ?? '#666'} 20%, var(--bg-card))`,
    color: `color-mix(in srgb, ${color ?? '#999'} 70%, var(--text-primary))`,
  };
}

export function TagBadge({
  label,
  colors,
  className = 'tag-badge',
  children,
}: {
  label: string;
  colors: ReadonlyMap<string, string>;
  className?: string;
  children?: ReactNode;
}) {
  return (
    <span className={className} style={tagBadgeStyle(colors.get(label))}>
      {label}
      {children}
    </span>
  );
}
