// The ranch's saved state: buildings, animals and breeding records, saved with the farm as the `ranch`
// section. The store only holds and reads the state and applies changes the ranch commands have checked;
// the daily advance (products, happiness, growth, buildings finished) runs from the farm's rollover.
import { isRecord } from '../../common/container';
import { fnv1a32 } from '../../common/hash';
import { Store } from '../../common/store';
import { getLanguage, t } from '../../common/text';
import type { FarmSection } from '../farm/progression';
import { BUILDINGS, HAPPINESS, RANCH_CAPS, SPECIES, isBuildingType, isSpecies, type BuildingType, type Sex, type Species } from './tables';

export interface Building {
  id: string;
  type: BuildingType;
  level: number;
  x: number;
  y: number;
  state: 'building' | 'complete';
  startedDay: number;
  completeDay: number;
  upgrade: { toLevel: number; startDay: number; completeDay: number } | null;
}

export interface Animal {
  id: string;
  species: Species;
  sex: Sex;
  parentIds: [string, string] | null;
  lastBredDay: number | null;
  name: string;
  buildingId: string;
  acquiredDay: number;
  fedDay: number | null;
  pettedDay: number | null;
  happiness: number;
  productReady: boolean;
}

export interface BreedingRecord {
  id: string;
  species: Species;
  kind: 'incubation' | 'pregnancy';
  buildingId: string;
  fatherId: string;
  motherId: string;
  startDay: number;
  dueDay: number;
  status: 'active' | 'done';
  offspringId: string | null;
}

export interface RanchSnapshot {
  buildings: Building[];
  animals: Animal[];
  breeding: BreedingRecord[];
}

/** What a daily advance changed, for the toasts and the quest events. */
export interface AdvanceReport {
  completed: Building[];
  upgraded: Building[];
  produced: Animal[];
  grown: Animal[];
  born: Animal[];
}

const KIND_OF: Readonly<Record<Species, BreedingRecord['kind']>> = { chicken: 'incubation', cow: 'pregnancy' };
const isDay = (v: unknown): v is number => typeof v === 'number' && Number.isInteger(v) && v >= 0;
const isId = (v: unknown): v is string => typeof v === 'string' && v.length >= 1 && v.length <= 32;
const clamp = (n: number, low: number, high: number) => Math.min(high, Math.max(low, n));
/** The fields this build reads; anything else in the saved section (plant jobs…) is written back as read. */
const KNOWN = new Set(['serial', 'buildings', 'animals', 'breeding']);

export class RanchStore extends Store<RanchSnapshot> implements FarmSection {
  private serial = 1;
  private buildings: Building[] = [];
  private animals: Animal[] = [];
  private breeding: BreedingRecord[] = [];
  private kept: Record<string, unknown> = {};

  /** `today` is the farm day index. */
  constructor(readonly today: () => number) {
    super();
  }

  protected buildSnapshot(): RanchSnapshot {
    return structuredClone({ buildings: this.buildings, animals: this.animals, breeding: this.breeding });
  }

  // ---- reading ----

  building(id: string): Building | undefined {
    return this.buildings.find((b) => b.id === id);
  }

  animal(id: string): Animal | undefined {
    return this.animals.find((a) => a.id === id);
  }

  animalsIn(buildingId: string): Animal[] {
    return this.animals.filter((a) => a.buildingId === buildingId);
  }

  /** Animals plus the young expected in the building. */
  countIn(buildingId: string): number {
    return this.animalsIn(buildingId).length + this.breeding.filter((r) => r.status === 'active' && r.buildingId === buildingId).length;
  }

  capacityOf(building: Building): number {
    return BUILDINGS[building.type].levels[building.level - 1]!.capacity;
  }

  isAdult(animal: Animal, day = this.today()): boolean {
    return day - animal.acquiredDay >= SPECIES[animal.species].growthDays;
  }

  daysToGrow(animal: Animal, day = this.today()): number {
    return Math.max(0, SPECIES[animal.species].growthDays - (day - animal.acquiredDay));
  }

  /** The first complete building of the species' housing with room, in state order. */
  housingFor(species: Species): Building | undefined {
    const type = SPECIES[species].housing;
    return this.buildings.find((b) => b.type === type && b.state === 'complete' && this.countIn(b.id) < this.capacityOf(b));
  }

  /** Quest gauges measured from the state. */
  gauges(): Record<string, number> {
    const today = this.today();
    const gauges: Record<string, number> = {};
    const add = (name: string, n = 1) => (gauges[name] = (gauges[name] ?? 0) + n);
    for (const b of this.buildings) {
      add(`ranch:built:${b.type}`);
      if (b.state === 'complete') add(`ranch:complete:${b.type}`);
    }
    for (const a of this.animals) {
      add(`ranch:owned:${a.species}`);
      if (this.isAdult(a, today)) add(`ranch:adult:${a.species}`);
      if (a.fedDay === today) add('ranch:fed_today');
      if (a.pettedDay === today) add('ranch:petted_today');
    }
    return gauges;
  }

  // ---- changes (checked by the ranch commands first) ----

  private nextId(prefix: string): string {
    return `${prefix}_${this.serial++}`;
  }

  addBuilding(type: BuildingType, x: number, y: number): Building {
    const today = this.today();
    const building: Building = { id: this.nextId('bld'), type, level: 1, x, y, state: 'building', startedDay: today, completeDay: today + BUILDINGS[type].days, upgrade: null };
    this.buildings.push(building);
    this.changed();
    return structuredClone(building);
  }

  /** A new animal of the species in a building (the name numbers the animals of the species). */
  addAnimal(species: Species, sex: Sex, buildingId: string, acquiredDay = this.today(), parentIds: [string, string] | null = null): Animal {
    const animal: Animal = {
      id: this.nextId('ani'),
      species,
      sex,
      parentIds,
      lastBredDay: null,
      name: this.defaultName(species),
      buildingId,
      acquiredDay,
      fedDay: null,
      pettedDay: null,
      happiness: HAPPINESS.start,
      productReady: false,
    };
    this.animals.push(animal);
    this.changed();
    return structuredClone(animal);
  }

  private defaultName(species: Species): string {
    const n = this.animals.filter((a) => a.species === species).length + 1;
    return `${t(SPECIES[species].adult, getLanguage())} ${n}`.slice(0, RANCH_CAPS.name);
  }

  private change(id: string, edit: (animal: Animal) => void): Animal | undefined {
    const animal = this.animals.find((a) => a.id === id);
    if (!animal) return undefined;
    edit(animal);
    this.changed();
    return structuredClone(animal);
  }

  markFed(id: string): Animal | undefined {
    const today = this.today();
    return this.change(id, (a) => {
      a.fedDay = today;
      a.happiness = clamp(a.happiness + HAPPINESS.fed, HAPPINESS.min, HAPPINESS.max);
    });
  }

  markPetted(id: string): Animal | undefined {
    const today = this.today();
    return this.change(id, (a) => {
      a.pettedDay = today;
      a.happiness = clamp(a.happiness + HAPPINESS.petted, HAPPINESS.min, HAPPINESS.max);
    });
  }

  takeProduct(id: string): Animal | undefined {
    return this.change(id, (a) => {
      a.productReady = false;
    });
  }

  /**
   * The days from `from` to `to` (exclusive of `from`'s own changes already made): buildings finish,
   * unfed animals lose happiness, fed grown females lay or give milk, young grow and are born.
   */
  advance(from: number, to: number): AdvanceReport {
    const report: AdvanceReport = { completed: [], upgraded: [], produced: [], grown: [], born: [] };
    if (!(to > from)) return report;
    for (let c = from; c < to; c++) {
      const d = c + 1;
      for (const b of this.buildings) {
        if (b.upgrade && b.upgrade.completeDay <= d) {
          b.level = b.upgrade.toLevel;
          b.upgrade = null;
          report.upgraded.push(b);
        }
        if (b.state === 'building' && b.completeDay <= d) {
          b.state = 'complete';
          report.completed.push(b);
        }
      }
      for (const a of this.animals) {
        if (a.acquiredDay > c) continue;
        if (a.fedDay !== c) a.happiness = clamp(a.happiness + HAPPINESS.unfed, HAPPINESS.min, HAPPINESS.max);
        else if (this.isAdult(a, c) && a.sex === 'female' && !a.productReady) {
          a.productReady = true;
          report.produced.push(a);
        }
        if (!this.isAdult(a, c) && this.isAdult(a, d)) report.grown.push(a);
      }
      for (const r of this.breeding) {
        if (r.status !== 'active' || r.dueDay > d) continue;
        const sex: Sex = fnv1a32(r.id) % 2 === 0 ? 'female' : 'male';
        const young = this.addAnimal(r.species, sex, r.buildingId, r.dueDay, [r.fatherId, r.motherId]);
        r.status = 'done';
        r.offspringId = young.id;
        report.born.push(young);
      }
      const done = this.breeding.filter((r) => r.status === 'done');
      if (done.length > RANCH_CAPS.doneBreeding) {
        const drop = new Set(done.slice(0, done.length - RANCH_CAPS.doneBreeding));
        this.breeding = this.breeding.filter((r) => !drop.has(r));
      }
    }
    this.changed();
    return structuredClone(report);
  }

  // ---- the farm section ----

  serialize(): unknown {
    return { ...structuredClone(this.kept), serial: this.serial, buildings: structuredClone(this.buildings), animals: structuredClone(this.animals), breeding: structuredClone(this.breeding) };
  }

  load(raw: unknown): void {
    const record = isRecord(raw) ? raw : {};
    this.kept = Object.fromEntries(Object.entries(record).filter(([key]) => !KNOWN.has(key)));
    this.buildings = readBuildings(record.buildings);
    const byId = new Map(this.buildings.map((b) => [b.id, b]));
    this.animals = readAnimals(record.animals, byId);
    this.breeding = readBreeding(record.breeding, byId, new Set(this.animals.map((a) => a.id)));
    // ids never repeat: the serial passes every number already used
    let serial = isDay(record.serial) ? record.serial : 1;
    for (const { id } of [...this.buildings, ...this.animals, ...this.breeding]) {
      const n = Number(/(\d+)$/.exec(id)?.[1] ?? NaN);
      if (Number.isSafeInteger(n)) serial = Math.max(serial, n + 1);
    }
    this.serial = Math.max(1, serial);
    this.changed();
  }

  reset(): void {
    this.serial = 1;
    this.buildings = [];
    this.animals = [];
    this.breeding = [];
    this.kept = {};
    this.changed();
  }
}

function readBuildings(raw: unknown): Building[] {
  const out: Building[] = [];
  const seen = new Set<string>();
  for (const v of Array.isArray(raw) ? raw : []) {
    if (out.length >= RANCH_CAPS.buildings) break;
    if (!isRecord(v) || !isId(v.id) || seen.has(v.id) || !isBuildingType(v.type)) continue;
    if (!Number.isInteger(v.x) || !Number.isInteger(v.y)) continue;
    const level = clamp(Number.isInteger(v.level) ? (v.level as number) : 1, 1, 3);
    const state = v.state === 'building' ? 'building' : 'complete';
    const startedDay = isDay(v.startedDay) ? v.startedDay : 0;
    const completeDay = isDay(v.completeDay) ? v.completeDay : startedDay;
    const u = v.upgrade;
    const upgrade =
      isRecord(u) && state === 'complete' && level < 3 && u.toLevel === level + 1 && isDay(u.startDay) && isDay(u.completeDay) && u.completeDay >= u.startDay + 1
        ? { toLevel: level + 1, startDay: u.startDay, completeDay: u.completeDay }
        : null;
    seen.add(v.id);
    out.push({ id: v.id, type: v.type, level, x: v.x as number, y: v.y as number, state, startedDay, completeDay, upgrade });
  }
  return out;
}

const housesSpecies = (building: Building | undefined, species: Species): boolean => !!building && BUILDINGS[building.type].houses === species;

function readAnimals(raw: unknown, buildings: ReadonlyMap<string, Building>): Animal[] {
  const out: Animal[] = [];
  const seen = new Set<string>();
  for (const v of Array.isArray(raw) ? raw : []) {
    if (out.length >= RANCH_CAPS.animals) break;
    if (!isRecord(v) || !isId(v.id) || seen.has(v.id) || !isSpecies(v.species) || !isId(v.buildingId)) continue;
    if (!housesSpecies(buildings.get(v.buildingId), v.species)) continue;
    const parents = Array.isArray(v.parentIds) && v.parentIds.length === 2 && v.parentIds.every(isId) ? ([v.parentIds[0], v.parentIds[1]] as [string, string]) : null;
    const name = typeof v.name === 'string' && v.name.trim().length > 0 ? v.name.slice(0, RANCH_CAPS.name) : t(SPECIES[v.species].adult, getLanguage());
    seen.add(v.id);
    out.push({
      id: v.id,
      species: v.species,
      sex: v.sex === 'male' ? 'male' : 'female',
      parentIds: parents,
      lastBredDay: isDay(v.lastBredDay) ? v.lastBredDay : null,
      name,
      buildingId: v.buildingId,
      acquiredDay: isDay(v.acquiredDay) ? v.acquiredDay : 0,
      fedDay: isDay(v.fedDay) ? v.fedDay : null,
      pettedDay: isDay(v.pettedDay) ? v.pettedDay : null,
      happiness: typeof v.happiness === 'number' && Number.isFinite(v.happiness) ? clamp(Math.round(v.happiness), HAPPINESS.min, HAPPINESS.max) : HAPPINESS.start,
      productReady: v.productReady === true,
    });
  }
  return out;
}

function readBreeding(raw: unknown, buildings: ReadonlyMap<string, Building>, animals: ReadonlySet<string>): BreedingRecord[] {
  const out: BreedingRecord[] = [];
  for (const v of Array.isArray(raw) ? raw : []) {
    if (out.length >= RANCH_CAPS.breeding) break;
    if (!isRecord(v) || !isId(v.id) || !isSpecies(v.species) || !isId(v.buildingId) || !isId(v.fatherId) || !isId(v.motherId)) continue;
    if (!housesSpecies(buildings.get(v.buildingId), v.species) || !isDay(v.startDay) || !isDay(v.dueDay) || v.dueDay < v.startDay + 1) continue;
    const offspringId = isId(v.offspringId) && animals.has(v.offspringId) ? v.offspringId : null;
    out.push({
      id: v.id,
      species: v.species,
      kind: KIND_OF[v.species],
      buildingId: v.buildingId,
      fatherId: v.fatherId,
      motherId: v.motherId,
      startDay: v.startDay,
      dueDay: v.dueDay,
      status: offspringId || v.status === 'done' ? 'done' : 'active',
      offspringId,
    });
  }
  return out;
}
