// Program versions as the app-update flow compares them: an optional "v", three numbers and an
// optional prerelease, trimmed.

export interface AppVersion {
  readonly parts: readonly [number, number, number];
  readonly prerelease: string;
}

const VERSION = /^v?(\d+)\.(\d+)\.(\d+)(?:-([0-9A-Za-z.-]+))?$/;

export function looksLikeVersion(text: unknown): text is string {
  return typeof text === 'string' && VERSION.test(text.trim());
}

export function parseAppVersion(text: string): AppVersion {
  const match = VERSION.exec(text.trim());
  if (!match) throw new Error(`not a version: ${text}`);
  return { parts: [Number(match[1]), Number(match[2]), Number(match[3])], prerelease: match[4] ?? '' };
}

export function compareAppVersions(a: string, b: string): number {
  const x = parseAppVersion(a);
  const y = parseAppVersion(b);
  for (let i = 0; i < 3; i += 1) if (x.parts[i] !== y.parts[i]) return x.parts[i]! < y.parts[i]! ? -1 : 1;
  if (x.prerelease === y.prerelease) return 0;
  if (x.prerelease === '') return 1;
  if (y.prerelease === '') return -1;
  return x.prerelease < y.prerelease ? -1 : 1;
}
