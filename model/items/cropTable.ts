// The crop table: every crop's season, growth, yield, prices and energy. The catalogue makes a seed item
// (`<crop id>_seed`) and a produce item (the crop id) from each row; the farming rules read the same rows.
// Vegetables are food; flowers are not. Hybrid tiers 1–3 come only from plant breeding.

import type { Season } from '../clock/calendar';

export interface CropRow {
  readonly id: string;
  /** Thai label; in English the crop id's words capitalised. */
  readonly label: string;
  readonly season: Season;
  /** 3 or 4 day counts; their sum is the total growth. */
  readonly stageDays: readonly number[];
  readonly yield: number;
  readonly seedPrice: number;
  readonly producePrice: number;
  /** Energy when eaten; absent for flowers. */
  readonly energy?: number;
  /** 1, 2 or 3 for plant-breeding hybrids. */
  readonly hybrid?: 1 | 2 | 3;
  readonly icon: string;
}

export const CROP_TABLE: readonly CropRow[] = [
  { id: 'rice', label: 'ข้าว', season: 'spring', stageDays: [1, 1, 1, 1], yield: 2, seedPrice: 20, producePrice: 36, energy: 20, icon: '🌾' },
  { id: 'carrot', label: 'แครอท', season: 'spring', stageDays: [1, 1, 1], yield: 1, seedPrice: 15, producePrice: 56, energy: 40, icon: '🥕' },
  { id: 'potato', label: 'มันฝรั่ง', season: 'spring', stageDays: [1, 1, 1, 1], yield: 1, seedPrice: 6, producePrice: 40, energy: 16, icon: '🥔' },
  { id: 'lettuce', label: 'ผักกาดหอม', season: 'spring', stageDays: [1, 1, 1], yield: 1, seedPrice: 21, producePrice: 64, energy: 26, icon: '🥬' },
  { id: 'daikon', label: 'หัวไชเท้า', season: 'spring', stageDays: [1, 1, 1], yield: 1, seedPrice: 15, producePrice: 52, energy: 21, icon: '🥕' },
  { id: 'corn', label: 'ข้าวโพด', season: 'summer', stageDays: [2, 2, 1, 1], yield: 1, seedPrice: 11, producePrice: 64, energy: 26, icon: '🌽' },
  { id: 'tomato', label: 'มะเขือเทศ', season: 'summer', stageDays: [2, 1, 1, 1], yield: 1, seedPrice: 10, producePrice: 56, energy: 22, icon: '🍅' },
  { id: 'chili', label: 'พริก', season: 'summer', stageDays: [1, 1, 1, 1], yield: 1, seedPrice: 22, producePrice: 72, energy: 29, icon: '🌶️' },
  { id: 'cucumber', label: 'แตงกวา', season: 'summer', stageDays: [1, 1, 1, 1], yield: 1, seedPrice: 20, producePrice: 68, energy: 27, icon: '🥒' },
  { id: 'watermelon', label: 'แตงโม', season: 'summer', stageDays: [3, 2, 2, 2], yield: 1, seedPrice: 85, producePrice: 350, energy: 90, icon: '🍉' },
  { id: 'pumpkin', label: 'ฟักทอง', season: 'autumn', stageDays: [2, 2, 2, 2], yield: 1, seedPrice: 50, producePrice: 290, energy: 90, icon: '🎃' },
  { id: 'eggplant', label: 'มะเขือม่วง', season: 'autumn', stageDays: [2, 1, 1, 1], yield: 1, seedPrice: 24, producePrice: 84, energy: 34, icon: '🍆' },
  { id: 'onion', label: 'หัวหอม', season: 'autumn', stageDays: [2, 1, 1, 1], yield: 1, seedPrice: 20, producePrice: 76, energy: 30, icon: '🧅' },
  { id: 'garlic', label: 'กระเทียม', season: 'autumn', stageDays: [2, 1, 1, 1], yield: 1, seedPrice: 18, producePrice: 72, energy: 29, icon: '🧄' },
  { id: 'soybean', label: 'ถั่วเหลือง', season: 'autumn', stageDays: [2, 2, 1, 1], yield: 1, seedPrice: 31, producePrice: 104, energy: 42, icon: '🫘' },
  { id: 'cabbage', label: 'กะหล่ำปลี', season: 'winter', stageDays: [2, 2, 1, 1], yield: 1, seedPrice: 43, producePrice: 136, energy: 54, icon: '🥬' },
  { id: 'broccoli', label: 'บรอกโคลี', season: 'winter', stageDays: [2, 2, 1, 1], yield: 1, seedPrice: 45, producePrice: 144, energy: 58, icon: '🥦' },
  { id: 'snow_carrot', label: 'แครอทหิมะ', season: 'winter', stageDays: [2, 1, 1, 1], yield: 1, seedPrice: 30, producePrice: 96, energy: 38, icon: '🥕' },
  { id: 'green_onion', label: 'ต้นหอม', season: 'winter', stageDays: [1, 1, 1, 1], yield: 1, seedPrice: 23, producePrice: 72, energy: 29, icon: '🌱' },
  { id: 'spinach', label: 'ผักโขม', season: 'winter', stageDays: [1, 1, 1, 1], yield: 1, seedPrice: 28, producePrice: 84, energy: 34, icon: '🥬' },
  { id: 'tulip', label: 'ทิวลิป', season: 'spring', stageDays: [1, 2, 1], yield: 1, seedPrice: 30, producePrice: 110, icon: '🌷' },
  { id: 'daisy', label: 'เดซี่', season: 'spring', stageDays: [1, 1, 1], yield: 1, seedPrice: 20, producePrice: 80, icon: '🌼' },
  { id: 'hydrangea', label: 'ไฮเดรนเยีย', season: 'spring', stageDays: [2, 2, 1], yield: 1, seedPrice: 45, producePrice: 180, icon: '💠' },
  { id: 'lily', label: 'ลิลลี่', season: 'spring', stageDays: [1, 2, 1], yield: 1, seedPrice: 40, producePrice: 160, icon: '🌸' },
  { id: 'pansy', label: 'แพนซี', season: 'spring', stageDays: [1, 1, 1], yield: 1, seedPrice: 25, producePrice: 96, icon: '🌸' },
  { id: 'sunflower', label: 'ทานตะวัน', season: 'summer', stageDays: [2, 2, 2], yield: 1, seedPrice: 45, producePrice: 180, icon: '🌻' },
  { id: 'rose', label: 'กุหลาบ', season: 'summer', stageDays: [2, 2, 1], yield: 1, seedPrice: 50, producePrice: 220, icon: '🌹' },
  { id: 'hibiscus', label: 'ชบา', season: 'summer', stageDays: [2, 2, 1], yield: 1, seedPrice: 40, producePrice: 170, icon: '🌺' },
  { id: 'lavender', label: 'ลาเวนเดอร์', season: 'summer', stageDays: [2, 2, 2], yield: 2, seedPrice: 45, producePrice: 190, icon: '🪻' },
  { id: 'morning_glory', label: 'มอร์นิ่งกลอรี่', season: 'summer', stageDays: [1, 2, 1], yield: 1, seedPrice: 35, producePrice: 140, icon: '🌸' },
  { id: 'chrysanthemum', label: 'เบญจมาศ', season: 'autumn', stageDays: [2, 2, 1], yield: 1, seedPrice: 40, producePrice: 170, icon: '🌼' },
  { id: 'cosmos', label: 'ดาวกระจาย', season: 'autumn', stageDays: [1, 2, 1], yield: 1, seedPrice: 35, producePrice: 144, icon: '🌸' },
  { id: 'marigold', label: 'ดาวเรือง', season: 'autumn', stageDays: [2, 2, 1], yield: 1, seedPrice: 30, producePrice: 120, icon: '🌼' },
  { id: 'spider_lily', label: 'พลับพลึงแดง', season: 'autumn', stageDays: [2, 2, 2], yield: 1, seedPrice: 50, producePrice: 220, icon: '🥀' },
  { id: 'amaryllis', label: 'อมาริลลิส', season: 'autumn', stageDays: [2, 2, 2], yield: 1, seedPrice: 45, producePrice: 190, icon: '🌺' },
  { id: 'camellia', label: 'คามิเลีย', season: 'winter', stageDays: [2, 2, 2], yield: 1, seedPrice: 50, producePrice: 220, icon: '🌺' },
  { id: 'plum_blossom', label: 'ดอกบ๊วย', season: 'winter', stageDays: [2, 2, 1], yield: 1, seedPrice: 45, producePrice: 190, icon: '🌸' },
  { id: 'poinsettia', label: 'คริสต์มาส', season: 'winter', stageDays: [2, 2, 2], yield: 1, seedPrice: 55, producePrice: 240, icon: '🌺' },
  { id: 'snowdrop', label: 'สโนว์ดรอป', season: 'winter', stageDays: [1, 2, 1], yield: 1, seedPrice: 35, producePrice: 150, icon: '🤍' },
  { id: 'iris', label: 'ไอริส', season: 'winter', stageDays: [2, 2, 1], yield: 1, seedPrice: 45, producePrice: 196, icon: '🪻' },
  { id: 'dawn_tulip', label: 'ทิวลิปรุ่งอรุณ', season: 'spring', stageDays: [2, 2, 2], yield: 1, seedPrice: 50, producePrice: 240, hybrid: 1, icon: '🌷' },
  { id: 'azure_daisy', label: 'เดซี่สีคราม', season: 'spring', stageDays: [2, 2, 2], yield: 1, seedPrice: 70, producePrice: 340, hybrid: 1, icon: '🌼' },
  { id: 'mist_lily', label: 'ลิลลี่สายหมอก', season: 'spring', stageDays: [2, 2, 2], yield: 1, seedPrice: 95, producePrice: 470, hybrid: 1, icon: '🌸' },
  { id: 'pearl_pansy', label: 'แพนซีไข่มุก', season: 'spring', stageDays: [2, 2, 2], yield: 1, seedPrice: 75, producePrice: 370, hybrid: 1, icon: '🌸' },
  { id: 'rainbow_tulip', label: 'ทิวลิปสายรุ้ง', season: 'spring', stageDays: [2, 2, 2], yield: 1, seedPrice: 65, producePrice: 320, hybrid: 1, icon: '🌷' },
  { id: 'solar_rose', label: 'กุหลาบสุริยะ', season: 'summer', stageDays: [2, 2, 2], yield: 1, seedPrice: 100, producePrice: 500, hybrid: 1, icon: '🌹' },
  { id: 'queen_hibiscus', label: 'ชบาราชินี', season: 'summer', stageDays: [2, 2, 2], yield: 1, seedPrice: 100, producePrice: 510, hybrid: 1, icon: '🌺' },
  { id: 'sunset_lavender', label: 'ลาเวนเดอร์อัสดง', season: 'summer', stageDays: [2, 2, 2], yield: 1, seedPrice: 100, producePrice: 500, hybrid: 1, icon: '🪻' },
  { id: 'starlight_morning_glory', label: 'มอร์นิ่งกลอรี่แสงดาว', season: 'summer', stageDays: [2, 2, 2], yield: 1, seedPrice: 95, producePrice: 470, hybrid: 1, icon: '🌸' },
  { id: 'golden_flame_sunflower', label: 'ทานตะวันเปลวทอง', season: 'summer', stageDays: [2, 2, 2], yield: 1, seedPrice: 100, producePrice: 500, hybrid: 1, icon: '🌻' },
  { id: 'stardust_cosmos', label: 'ดาวกระจายละอองดาว', season: 'autumn', stageDays: [2, 2, 2], yield: 1, seedPrice: 80, producePrice: 390, hybrid: 1, icon: '🌸' },
  { id: 'amber_marigold', label: 'ดาวเรืองอำพัน', season: 'autumn', stageDays: [2, 2, 2], yield: 1, seedPrice: 70, producePrice: 350, hybrid: 1, icon: '🌼' },
  { id: 'flame_spider_lily', label: 'พลับพลึงเปลวไฟ', season: 'autumn', stageDays: [2, 2, 2], yield: 1, seedPrice: 95, producePrice: 470, hybrid: 1, icon: '🥀' },
  { id: 'ruby_amaryllis', label: 'อมาริลลิสทับทิม', season: 'autumn', stageDays: [2, 2, 2], yield: 1, seedPrice: 120, producePrice: 590, hybrid: 1, icon: '🌺' },
  { id: 'moon_chrysanthemum', label: 'เบญจมาศจันทรา', season: 'autumn', stageDays: [2, 2, 2], yield: 1, seedPrice: 110, producePrice: 560, hybrid: 1, icon: '🌼' },
  { id: 'snow_camellia', label: 'คามิเลียหิมะ', season: 'winter', stageDays: [2, 2, 2], yield: 1, seedPrice: 100, producePrice: 510, hybrid: 1, icon: '🌺' },
  { id: 'ice_plum_blossom', label: 'ดอกบ๊วยน้ำแข็ง', season: 'winter', stageDays: [2, 2, 2], yield: 1, seedPrice: 110, producePrice: 560, hybrid: 1, icon: '🌸' },
  { id: 'crystal_snowdrop', label: 'สโนว์ดรอปคริสตัล', season: 'winter', stageDays: [2, 2, 2], yield: 1, seedPrice: 110, producePrice: 540, hybrid: 1, icon: '🤍' },
  { id: 'aurora_iris', label: 'ไอริสออโรรา', season: 'winter', stageDays: [2, 2, 2], yield: 1, seedPrice: 100, producePrice: 500, hybrid: 1, icon: '🪻' },
  { id: 'moon_camellia', label: 'คามิเลียจันทรา', season: 'winter', stageDays: [2, 2, 2], yield: 1, seedPrice: 130, producePrice: 650, hybrid: 1, icon: '🌺' },
  { id: 'sunrise_lily', label: 'ลิลลี่ตะวันขึ้น', season: 'spring', stageDays: [2, 3, 3], yield: 1, seedPrice: 115, producePrice: 580, hybrid: 2, icon: '🌸' },
  { id: 'rainbow_hydrangea', label: 'ไฮเดรนเยียสายรุ้ง', season: 'spring', stageDays: [2, 3, 3], yield: 1, seedPrice: 140, producePrice: 710, hybrid: 2, icon: '💠' },
  { id: 'golden_rose', label: 'กุหลาบทองคำ', season: 'summer', stageDays: [2, 3, 3], yield: 1, seedPrice: 195, producePrice: 980, hybrid: 2, icon: '🌹' },
  { id: 'eclipse_hibiscus', label: 'ชบาสุริยุปราคา', season: 'summer', stageDays: [2, 3, 3], yield: 1, seedPrice: 180, producePrice: 900, hybrid: 2, icon: '🌺' },
  { id: 'star_chrysanthemum', label: 'เบญจมาศดารา', season: 'autumn', stageDays: [2, 3, 3], yield: 1, seedPrice: 160, producePrice: 810, hybrid: 2, icon: '🌼' },
  { id: 'ruby_flame_marigold', label: 'ดาวเรืองเปลวทับทิม', season: 'autumn', stageDays: [2, 3, 3], yield: 1, seedPrice: 195, producePrice: 970, hybrid: 2, icon: '🌼' },
  { id: 'winter_iris', label: 'ไอริสเหมันต์', season: 'winter', stageDays: [2, 3, 3], yield: 1, seedPrice: 200, producePrice: 1010, hybrid: 2, icon: '🪻' },
  { id: 'aurora_plum_blossom', label: 'ดอกบ๊วยออโรรา', season: 'winter', stageDays: [2, 3, 3], yield: 1, seedPrice: 195, producePrice: 980, hybrid: 2, icon: '🌸' },
  { id: 'dawn_blossom', label: 'บุปผารุ่งอรุณ', season: 'spring', stageDays: [3, 4, 3], yield: 1, seedPrice: 265, producePrice: 1330, hybrid: 3, icon: '💮' },
  { id: 'sun_god_rose', label: 'กุหลาบเทพสุริยะ', season: 'summer', stageDays: [3, 4, 3], yield: 1, seedPrice: 435, producePrice: 2180, hybrid: 3, icon: '🌹' },
  { id: 'ruby_star_blossom', label: 'บุปผาดาวทับทิม', season: 'autumn', stageDays: [3, 4, 3], yield: 1, seedPrice: 430, producePrice: 2150, hybrid: 3, icon: '💮' },
  { id: 'northern_light_blossom', label: 'บุปผาแสงเหนือ', season: 'winter', stageDays: [3, 4, 3], yield: 1, seedPrice: 490, producePrice: 2450, hybrid: 3, icon: '💮' },
];

export const CROPS_BY_ID: ReadonlyMap<string, CropRow> = new Map(CROP_TABLE.map((row) => [row.id, row]));

/** Total growth in days. */
export const totalGrowth = (crop: CropRow): number => crop.stageDays.reduce((sum, days) => sum + days, 0);

/** The crop a seed item grows, if any. */
export const cropForSeed = (seedId: string): CropRow | undefined =>
  seedId.endsWith('_seed') ? CROPS_BY_ID.get(seedId.slice(0, -'_seed'.length)) : undefined;
