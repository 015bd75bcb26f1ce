interface DateFieldProps {
  /** The field's accessible name, such as "Deadline". */
  label: string;
  /** A day text, or empty for none. */
  value: string;
  onChange: (value: string) => void;
}

/**
 * A day of the task form. Empty, it is marked so that the stylesheet can hide the greyed date
 * WebKitGTK draws in an empty date field, which reads like a day that is set.
 */
export function DateField({ label, value, onChange }: DateFieldProps) {
  return (
    <input
      className="td-input td-date-input"
      type="date"
      aria-label={label}
      value={value}
      data-empty={value === '' ? 'true' : undefined}
      onChange={(e) => onChange(e.target.value)}
    />
  );
}
