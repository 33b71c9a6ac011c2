// Sheets shared by every other player wearing the same look, counted by reference; sheets nobody
// uses wait in a short list so players leaving and coming back do not rebuild them.

export const UNUSED_SHEETS_KEPT = 8;

export class SharedSheets<T> {
  private readonly entries = new Map<string, { value: T; refs: number }>();
  private readonly unused: string[] = [];

  constructor(
    private readonly destroy: (name: string, value: T) => void,
    private readonly keep = UNUSED_SHEETS_KEPT,
  ) {}

  /** Takes a reference to a sheet, building it with `create` the first time. */
  acquire(name: string, create: () => T): T {
    let entry = this.entries.get(name);
    if (!entry) {
      entry = { value: create(), refs: 0 };
      this.entries.set(name, entry);
    }
    if (entry.refs === 0) this.dropFromUnused(name);
    entry.refs++;
    return entry.value;
  }

  /** Gives a reference back; at zero the sheet joins the unused list, the oldest beyond the limit is destroyed. */
  release(name: string): void {
    const entry = this.entries.get(name);
    if (!entry || entry.refs === 0) return;
    entry.refs--;
    if (entry.refs > 0) return;
    this.unused.push(name);
    while (this.unused.length > this.keep) this.evict(this.unused.shift() as string);
  }

  has(name: string): boolean {
    return this.entries.has(name);
  }

  refs(name: string): number {
    return this.entries.get(name)?.refs ?? 0;
  }

  /** Scene close: every unused sheet is destroyed. */
  destroyUnused(): void {
    for (const name of this.unused.splice(0)) this.evict(name);
  }

  private dropFromUnused(name: string): void {
    const i = this.unused.indexOf(name);
    if (i >= 0) this.unused.splice(i, 1);
  }

  private evict(name: string): void {
    const entry = this.entries.get(name);
    if (!entry) return;
    this.entries.delete(name);
    this.destroy(name, entry.value);
  }
}

/** Orders rebuilds of a look: a rebuild that finishes after a newer one started is ignored. */
export class RebuildOrder {
  private latest = 0;
  begin(): number {
    return ++this.latest;
  }
  isCurrent(ticket: number): boolean {
    return ticket === this.latest;
  }
}

/** The signature that lets an unchanged walking sheet skip its rebuild. */
export function buildSignature(targetHeight: number, layerKeys: readonly string[], actionPictures: readonly string[], layoutLoaded: boolean, withActions: boolean): string {
  return JSON.stringify([targetHeight, layerKeys, [...actionPictures].sort(), layoutLoaded, withActions]);
}
