// The town map's feed: where the town's landmarks, the player and the residents are, as fractions (0–1) of the
// town's width and height. The world sets the town on entering, then reports movements; a movement is
// published only when someone moved at least a ten-thousandth of the map, turned, or came or went, so the
// window redraws only for real changes.
import { Store } from '../../common/store';
import { text, type Text } from '../../common/text';
import type { Facing } from '../character/facing';

export type LandmarkKind = 'shop' | 'service' | 'plaza' | 'event' | 'fishing' | 'beach' | 'exit';
export type LegendKind = 'player' | 'npc' | LandmarkKind;

export interface Landmark {
  id: string;
  kind: LandmarkKind;
  label: Text;
  icon: string;
  x: number;
  y: number;
}

export interface TownMapPerson {
  id: string;
  x: number;
  y: number;
}

export interface TownMapPlayer {
  x: number;
  y: number;
  facing: Facing;
}

export interface TownMapSnapshot {
  world: { width: number; height: number };
  landmarks: readonly Landmark[];
  player: TownMapPlayer;
  people: readonly TownMapPerson[];
}

interface LandmarkRow {
  /** The town entity the marker stands on, or a fixed point (fractions). */
  entity?: string;
  point?: { x: number; y: number };
  kind: LandmarkKind;
  label: Text;
  icon: string;
}

export const LANDMARK_ROWS: readonly LandmarkRow[] = Object.freeze([
  { entity: 'seed_shop', kind: 'shop', label: text('ร้านเมล็ดพันธุ์', 'Seed Shop'), icon: '🌱' },
  { entity: 'rose_atelier', kind: 'shop', label: text('โรเซ่ อาเทลิเยร์ ร้านเสื้อผ้า', 'Rosé Atelier (Clothes)'), icon: '👗' },
  { entity: 'shop', kind: 'shop', label: text('ร้านของเมย์', "May's Shop"), icon: '🛒' },
  { entity: 'market_veg', kind: 'shop', label: text('แผงผัก', 'Greengrocer'), icon: '🥬' },
  { entity: 'market_fish', kind: 'shop', label: text('แผงปลา', 'Fishmonger'), icon: '🐟' },
  { entity: 'ranch', kind: 'shop', label: text('ฟาร์มของโอลิเวอร์', "Oliver's Ranch"), icon: '🐄' },
  { entity: 'breeding', kind: 'service', label: text('ห้องผสมพันธุ์ของพริม', "Prim's Breeding Room"), icon: '🌸' },
  { entity: 'cafe', kind: 'service', label: text('คาเฟ่', 'Cafe'), icon: '☕' },
  { entity: 'town_hall', kind: 'service', label: text('ศาลากลาง', 'Town Hall'), icon: '🏛️' },
  { entity: 'quest_board', kind: 'service', label: text('กระดานภารกิจ', 'Quest Board'), icon: '📋' },
  { entity: 'fountain', kind: 'plaza', label: text('ลานกลางเมือง', 'Central Plaza'), icon: '⛲' },
  { entity: 'mae_sai', kind: 'event', label: text('แม่สาย เทศกาลลอยกระทง', 'Mae Sai · Loy Krathong'), icon: '🏮' },
  { entity: 'dock', kind: 'fishing', label: text('ท่าเรือ จุดตกปลา', 'Pier & Fishing Spot'), icon: '🎣' },
  { point: { x: 0.24, y: 0.72 }, kind: 'beach', label: text('ชายหาด', 'Beach'), icon: '🏖️' },
  { entity: 'warp_home', kind: 'exit', label: text('ทางไปฟาร์ม', 'To the Farm'), icon: '🚪' },
]);

export const LEGEND: ReadonlyArray<{ kind: LegendKind; label: Text }> = Object.freeze([
  { kind: 'player', label: text('ตำแหน่งของคุณ', 'Your Location') },
  { kind: 'npc', label: text('ชาวเมือง', 'Townsfolk') },
  { kind: 'shop', label: text('ร้านค้า', 'Shops') },
  { kind: 'service', label: text('สถานที่สำคัญ', 'Places') },
  { kind: 'plaza', label: text('ลานกลางเมือง', 'Central Plaza') },
  { kind: 'event', label: text('กิจกรรม', 'Event') },
  { kind: 'fishing', label: text('จุดตกปลา', 'Fishing Spot') },
  { kind: 'beach', label: text('ชายหาด', 'Beach') },
  { kind: 'exit', label: text('ทางออก', 'Area Exit') },
]);

export const TOWN_MAP_TEXTS = {
  title: text('🗺️ แผนที่เมือง', '🗺️ Town Map'),
  subtitle: '— Quillowmeade —',
  close: text('ปิดแผนที่', 'Close the map'),
  inTown: text('อยู่ในเมืองตอนนี้', 'In town now'),
  hint: text('ลากแผนที่เพื่อดูรอบเมือง · แตะหมุดเพื่อดูชื่อ', 'Drag the map to explore · Tap a marker for its name'),
  you: text('คุณ', 'You'),
  onlyInTown: text('แผนที่เปิดได้เฉพาะในเมือง', 'The map can only be opened in town.'),
  open: text('🗺️ แผนที่ (M)', '🗺️ Map (M)'),
};

/** The picture the window draws the town on. */
export const TOWN_MAP_PICTURE = '/assets/ui/map/town.webp';

const clampMarker = (v: number): number => Math.min(0.96, Math.max(0.04, v));

/** The landmarks found among the town's entities (map units), each at its entity's centre; missing ones are skipped. */
export function townLandmarks(
  entities: ReadonlyArray<{ id: string; x: number; y: number; width: number; height: number }>,
  size: { width: number; height: number },
): Landmark[] {
  const out: Landmark[] = [];
  for (const row of LANDMARK_ROWS) {
    let at = row.point ?? null;
    if (row.entity) {
      const e = entities.find((entity) => entity.id === row.entity);
      at = e ? { x: (e.x + e.width / 2) / size.width, y: (e.y + e.height / 2) / size.height } : null;
    }
    if (!at) continue;
    out.push({ id: row.entity ?? row.kind, kind: row.kind, label: row.label, icon: row.icon, x: clampMarker(at.x), y: clampMarker(at.y) });
  }
  return out;
}

/** Below this change of a fraction, nobody has moved. */
const MOVE_EPSILON = 0.0001;

const moved = (a: { x: number; y: number }, b: { x: number; y: number }): boolean => Math.abs(a.x - b.x) >= MOVE_EPSILON || Math.abs(a.y - b.y) >= MOVE_EPSILON;

export class TownMapFeed extends Store<TownMapSnapshot | null> {
  private town: TownMapSnapshot | null = null;

  protected buildSnapshot(): TownMapSnapshot | null {
    return this.town;
  }

  /** The player entered town. */
  setTown(town: TownMapSnapshot): void {
    this.town = town;
    this.changed();
  }

  /** The player and the residents now (fractions); published only when something changed enough to see. */
  move(player: TownMapPlayer, people: readonly TownMapPerson[]): boolean {
    const town = this.town;
    if (!town) return false;
    const before = new Map(town.people.map((p) => [p.id, p]));
    const listChanged = people.length !== before.size || people.some((p) => !before.has(p.id));
    const someoneMoved = listChanged || people.some((p) => moved(p, before.get(p.id)!));
    if (!someoneMoved && !moved(player, town.player) && player.facing === town.player.facing) return false;
    this.town = { ...town, player, people };
    this.changed();
    return true;
  }

  /** The player left town: the map has nothing to show. */
  leave(): void {
    if (!this.town) return;
    this.town = null;
    this.changed();
  }
}
