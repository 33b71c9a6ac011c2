// The farm document's fields, declared once. Each names its field in the document (the JSON the save
// protocol sends and the load answer carries), its argument of the plain save procedure, and its key in the
// device copy (none for bag and gold: the player store keeps them in its own record). The document, the
// device copy, the save arguments, the parts taken from a load answer and the order a load reads them in
// (the clock before the processed day that defaults to it) are all derived from this table; document.ts
// holds one writer and one reader per field. The names here are a wire and storage format: change them
// only together with the server and a reader for the old device copy.

/** One field of the farm document. */
export interface FarmField {
  /** The field in the document and the load answer. */
  readonly name: string;
  /** The argument of `player_farm_save`. */
  readonly rpc: string;
  /** The key in the device copy, or null when the device copy does not hold it. */
  readonly device: string | null;
  /**
   * The field holds a record carrying its `version`, read up to this one (a record without one is the first
   * form, 0); a later one is kept and written back as it was read.
   */
  readonly record?: number;
}

export const FARM_FIELDS = [
  { name: 'plots', rpc: 'p_plots', device: 'plots' },
  { name: 'inventory', rpc: 'p_inventory', device: null },
  { name: 'gold', rpc: 'p_gold', device: null },
  { name: 'timeState', rpc: 'p_time_state', device: 'time' },
  { name: 'lastProcessedDay', rpc: 'p_last_processed_day', device: 'lastProcessedDay' },
  { name: 'house', rpc: 'p_house', device: 'house' },
  { name: 'forest', rpc: 'p_forest', device: 'forest' },
  { name: 'mine', rpc: 'p_mine', device: 'mine' },
  { name: 'skills', rpc: 'p_skills', device: 'skills', record: 1 },
  { name: 'stamina', rpc: 'p_stamina', device: 'stamina', record: 1 },
] as const satisfies readonly FarmField[];

export type FarmFieldName = (typeof FARM_FIELDS)[number]['name'];
type DeviceFields = Extract<(typeof FARM_FIELDS)[number], { device: string }>;
export type DeviceKey = DeviceFields['device'];

/** The record version a field's load reads up to, or undefined when the field is not a versioned record. */
export const recordVersion = (name: FarmFieldName): number | undefined => (FARM_FIELDS as readonly FarmField[]).find((field) => field.name === name)?.record;

/** Whether a saved value is a record of a later version than `known` (a record without one is version 0). */
export function isLaterRecord(known: number | undefined, raw: unknown): boolean {
  if (known === undefined || raw === null || typeof raw !== 'object' || Array.isArray(raw)) return false;
  const version = (raw as Record<string, unknown>).version ?? 0;
  return !(Number.isInteger(version) && (version as number) >= 0 && (version as number) <= known);
}

/** The device copy's record version; a copy without one is the first form (version 0). */
export const DEVICE_COPY_VERSION = 1;

/** Every field's value, in the declaration's order. */
export function writeFields<V>(value: (field: FarmFieldName) => V): Record<FarmFieldName, V> {
  return Object.fromEntries(FARM_FIELDS.map((field) => [field.name, value(field.name)])) as Record<FarmFieldName, V>;
}

/** The device copy's keys and values, in the declaration's order, with the record version. */
export function writeDeviceFields<V>(value: (field: FarmFieldName) => V): Record<DeviceKey, V> & { version: number } {
  const copy: Record<string, unknown> = { version: DEVICE_COPY_VERSION };
  for (const field of FARM_FIELDS) if (field.device !== null) copy[field.device] = value(field.name);
  return copy as Record<DeviceKey, V> & { version: number };
}

/** The fields a device copy also keeps (in reading order), and those only a server answer carries (bag and gold). */
export const KEPT_ON_DEVICE: readonly FarmFieldName[] = FARM_FIELDS.filter((field) => field.device !== null).map((field) => field.name);
export const SERVER_ONLY: readonly FarmFieldName[] = FARM_FIELDS.filter((field) => field.device === null).map((field) => field.name);

/** A device copy's values by document field (absent keys stay absent). */
export function readDeviceFields(copy: Readonly<Record<string, unknown>>): Partial<Record<FarmFieldName, unknown>> {
  const fields: Partial<Record<FarmFieldName, unknown>> = {};
  for (const field of FARM_FIELDS) if (field.device !== null && field.device in copy) fields[field.name] = copy[field.device];
  return fields;
}

/** The document fields of a record (a load answer, a document), each unread. */
export function pickFields(record: Readonly<Record<string, unknown>>): Partial<Record<FarmFieldName, unknown>> {
  return Object.fromEntries(FARM_FIELDS.map((field) => [field.name, record[field.name]])) as Partial<Record<FarmFieldName, unknown>>;
}

/** The named arguments of the plain save procedure for a document. */
export function saveProcedureArguments(document: Readonly<Record<string, unknown>>): Record<string, unknown> {
  return Object.fromEntries(FARM_FIELDS.map((field) => [field.rpc, document[field.name]]));
}
