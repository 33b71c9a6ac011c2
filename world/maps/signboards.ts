// The boards painted on the town's buildings: the map gives each board's box (map px, relative to the
// building) and its English lines; the Thai of each line lives here so every board reads in both languages.
import { text, type Text } from '../../common/text';

export interface SignBoard {
  /** Box in map pixels relative to the entity. */
  x: number;
  y: number;
  w: number;
  h: number;
  lines: Text[];
  color: string;
}

const THAI: Readonly<Record<string, string>> = {
  "Lily's Seeds": 'ร้านเมล็ดพันธุ์ลิลี่',
  "May's Shop": 'ร้านของชำเมย์',
  'Rosé Atelier': 'ห้องเสื้อโรเซ่',
  'Town Hall': 'ศาลากลาง',
  'Plant Breeding': 'ห้องผสมพันธุ์พืช',
  "Oliver's Ranch": 'ฟาร์มโอลิเวอร์',
  'Café': 'คาเฟ่',
};

export const DEFAULT_SIGN_COLOR = '#f6e7c8';

/** The entity's board, when its `signBoard` property is readable. */
export function signBoardOf(properties: Record<string, unknown> | undefined): SignBoard | null {
  const raw = properties?.signBoard;
  if (!raw || typeof raw !== 'object') return null;
  const b = raw as Record<string, unknown>;
  const num = (v: unknown) => (typeof v === 'number' && Number.isFinite(v) ? v : null);
  const [x, y, w, h] = [num(b.x), num(b.y), num(b.w), num(b.h)];
  const lines = Array.isArray(b.lines) ? b.lines.filter((l): l is string => typeof l === 'string' && l.length > 0) : [];
  if (x === null || y === null || w === null || h === null || w <= 0 || h <= 0 || lines.length === 0) return null;
  return { x, y, w, h, lines: lines.map((l) => text(THAI[l] ?? l, l)), color: typeof b.color === 'string' && /^#[0-9a-f]{6}$/i.test(b.color) ? b.color : DEFAULT_SIGN_COLOR };
}
