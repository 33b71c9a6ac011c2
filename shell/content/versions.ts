// Program versions ("1.0.9", "1.1.0-beta.2") and content versions ("2026.12.16-3"), as the host
// compares them (host/src/lib/versions.cc).

export interface ClientVersion {
  readonly parts: readonly [number, number, number];
  readonly prerelease: string;
}

const CLIENT = /^(\d{1,15})\.(\d{1,15})\.(\d{1,15})(?:-([0-9A-Za-z.-]+))?$/;
const CONTENT = /^(\d{4})\.(\d{2})\.(\d{2})-([1-9]\d{0,14})$/;

export function parseClientVersion(text: string): ClientVersion | null {
  const match = CLIENT.exec(text);
  if (!match) return null;
  return { parts: [Number(match[1]), Number(match[2]), Number(match[3])], prerelease: match[4] ?? '' };
}

export function compareClientVersions(a: ClientVersion, b: ClientVersion): number {
  for (let i = 0; i < 3; i += 1) {
    if (a.parts[i] !== b.parts[i]) return a.parts[i]! < b.parts[i]! ? -1 : 1;
  }
  if (a.prerelease === b.prerelease) return 0;
  if (a.prerelease === '') return 1;
  if (b.prerelease === '') return -1;
  return a.prerelease < b.prerelease ? -1 : 1;
}

export interface ContentVersion {
  readonly date: string;
  readonly serial: number;
}

export function parseContentVersion(text: string): ContentVersion | null {
  const match = CONTENT.exec(text);
  if (!match) return null;
  const month = Number(match[2]);
  const day = Number(match[3]);
  if (month < 1 || month > 12 || day < 1 || day > 31) return null;
  return { date: `${match[1]}.${match[2]}.${match[3]}`, serial: Number(match[4]) };
}

export function compareContentVersions(a: ContentVersion, b: ContentVersion): number {
  if (a.date !== b.date) return a.date < b.date ? -1 : 1;
  return a.serial === b.serial ? 0 : a.serial < b.serial ? -1 : 1;
}
