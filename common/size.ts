// Sizes shown to players: "<n> B" below 1,024, else KB, MB or GB in steps of 1,024, one decimal below 100.

const UNITS = ['KB', 'MB', 'GB'] as const;

export function formatSize(bytes: number): string {
  if (!Number.isFinite(bytes) || bytes < 1024) return `${Number.isFinite(bytes) && bytes > 0 ? Math.floor(bytes) : 0} B`;
  let value = bytes / 1024;
  let unit = 0;
  while (value >= 1024 && unit < UNITS.length - 1) {
    value /= 1024;
    unit++;
  }
  // Rounding must not show "100.0 KB" or "1024 KB": such values are written as the next step up.
  let shown = value < 100 ? Math.round(value * 10) / 10 : Math.round(value);
  if (shown >= 1024 && unit < UNITS.length - 1) {
    unit++;
    shown = Math.round((value / 1024) * 10) / 10;
  }
  const digits = shown < 100 ? shown.toFixed(1) : String(Math.round(shown));
  return `${digits} ${UNITS[unit]}`;
}
