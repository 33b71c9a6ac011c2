// The three graphics levels and what each allows: the render scale's ceiling, the kind of night lighting,
// how thick the particles fall and whether trees sway and water ripples. A fixed setting is that level;
// `auto` takes the level remembered from the last run, else a guess from the device.

export type QualityLevel = 'high' | 'balanced' | 'low';
export type QualitySetting = 'auto' | QualityLevel;

export interface QualityPreset {
  level: QualityLevel;
  maxRenderScale: number;
  lighting: 'lamps' | 'tint';
  /** Lamp lights at most, in the `lamps` lighting. */
  lightLimit: number;
  /** Emitters fire this share of their particles. */
  particleDensity: number;
  /** Trees sway and water tiles alternate. */
  ambient: boolean;
}

export const QUALITY_PRESETS: Readonly<Record<QualityLevel, QualityPreset>> = {
  high: { level: 'high', maxRenderScale: 2, lighting: 'lamps', lightLimit: 24, particleDensity: 1, ambient: true },
  balanced: { level: 'balanced', maxRenderScale: 2, lighting: 'lamps', lightLimit: 12, particleDensity: 0.6, ambient: true },
  low: { level: 'low', maxRenderScale: 1, lighting: 'tint', lightLimit: 12, particleDensity: 0.3, ambient: false },
};

/** Where the automatic level is remembered between runs. */
export const AUTO_QUALITY_KEY = 'quillowmeade-auto-quality';

/** What the device tells of itself; a value it does not tell is absent. */
export interface DeviceHints {
  saveData?: boolean;
  cores?: number;
  memoryGb?: number;
  coarsePointer?: boolean;
}

const isLevel = (value: unknown): value is QualityLevel => value === 'high' || value === 'balanced' || value === 'low';

/** The level a setting comes to: fixed, else the remembered automatic level, else the device's guess. */
export function chooseQualityLevel(setting: unknown, remembered: unknown, device: DeviceHints): QualityLevel {
  if (isLevel(setting)) return setting;
  if (isLevel(remembered)) return remembered;
  const cores = device.cores ?? 4;
  const memory = device.memoryGb ?? 4;
  if (device.saveData || cores <= 2 || memory <= 2) return 'low';
  if (device.coarsePointer || cores <= 4 || memory <= 4) return 'balanced';
  return 'high';
}

/** An emitter's interval between particles at a density: thinner particles come further apart. */
export const frequencyAt = (frequency: number, density: number): number => (density < 1 ? frequency / Math.max(0.05, density) : frequency);

/** The preset in force for a setting on this device (the browser's hints and the remembered level). */
export function currentQualityPreset(setting: unknown): QualityPreset {
  const nav = globalThis.navigator as (Navigator & { deviceMemory?: number; connection?: { saveData?: boolean } }) | undefined;
  let remembered: string | null = null;
  try {
    remembered = globalThis.localStorage?.getItem(AUTO_QUALITY_KEY) ?? null;
  } catch {
    // storage closed: the device's guess stands
  }
  const device: DeviceHints = {
    saveData: nav?.connection?.saveData,
    cores: nav?.hardwareConcurrency || undefined,
    memoryGb: nav?.deviceMemory,
    coarsePointer: globalThis.matchMedia?.('(pointer: coarse)').matches,
  };
  return QUALITY_PRESETS[chooseQualityLevel(setting, remembered, device)];
}
