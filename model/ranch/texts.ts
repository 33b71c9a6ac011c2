// What the ranch tells the player: refusals, successes and the morning's news.
import { format, text, type Text } from '../../common/text';
import { itemName } from '../rules/itemNames';
import type { AdvanceReport } from './RanchStore';
import { BUILDINGS, FEED_ITEM, SPECIES, type BuildingType, type Sex, type Species } from './tables';

const both = (th: string, en: string, values: { th: Record<string, string | number>; en: Record<string, string | number> }): Text => text(format(th, values.th), format(en, values.en));
const hay = () => itemName(FEED_ITEM);

export const RANCH_TEXTS = {
  notEnoughGold: text('เงินไม่พอ', 'Not enough gold.'),
  notEnoughMaterials: text('วัตถุดิบไม่พอ', 'Not enough materials'),
  noHousing: (type: BuildingType): Text => both('ต้องมี{b}ที่ยังมีที่ว่างก่อน', 'You need a {b} with space first.', { th: { b: BUILDINGS[type].name.th }, en: { b: BUILDINGS[type].name.en } }),
  bought: (species: Species, sex: Sex, type: BuildingType): Text => {
    const s = SPECIES[species];
    const sexTh = sex === 'male' ? 'ตัวผู้' : 'ตัวเมีย';
    const sexEn = sex === 'male' ? 'male' : 'female';
    return both('ได้ {baby} {sex} มาแล้ว! อยู่ที่ {b} ในฟาร์มของคุณ', 'Your {sex} {baby} is now in the {b} on your farm!', {
      th: { baby: s.baby.th, sex: sexTh, b: BUILDINGS[type].name.th },
      en: { baby: s.baby.en, sex: sexEn, b: BUILDINGS[type].name.en },
    });
  },
  fed: (animal: string): Text => both('ให้{hay}{name}แล้ว', 'Fed {hay} to {name}.', { th: { hay: hay().th, name: animal }, en: { hay: hay().en, name: animal } }),
  noFeed: (): Text => both('ไม่มี{hay}ในกระเป๋า ซื้อได้ที่ร้านโอลิเวอร์', 'No {hay} in your bag. Buy some from Oliver.', { th: { hay: hay().th }, en: { hay: hay().en } }),
  alreadyFed: text('ตัวนี้กินแล้ววันนี้', 'Already fed today.'),
  petted: (animal: string): Text => both('{name} ดูมีความสุข ♥', '{name} looks happy ♥', { th: { name: animal }, en: { name: animal } }),
  alreadyPetted: text('ลูบไปแล้ววันนี้', 'Already petted today.'),
  received: (product: string): Text => both('ได้รับ: {p}', 'Received: {p}', { th: { p: itemName(product).th }, en: { p: itemName(product).en } }),
  nothingReady: text('ยังไม่มีอะไรให้เก็บ', 'Nothing to collect yet.'),
  bagFull: text('กระเป๋าเต็ม เคลียร์ที่ก่อนแล้วค่อยเก็บ', 'Your bag is full. Make room, then collect it.'),
  missing: text('ไม่พบสัตว์ตัวนี้', 'Animal not found.'),
  collectOnline: text('ตอนเล่นออนไลน์ยังเก็บไข่และนมไม่ได้ ผลผลิตจะรออยู่ในคอกก่อน', 'Eggs and milk cannot be collected while playing online yet; they wait in the pen.'),
  // the trough inside a building
  troughAllEaten: text('ทุกตัวกินแล้ววันนี้', 'All animals have eaten today.'),
  troughNoHay: (): Text => both('ไม่มี {hay} ในกระเป๋า — ซื้อได้ที่ร้านโอลิเวอร์', "No {hay} in your bag. Buy some at Oliver's shop.", { th: { hay: hay().th }, en: { hay: hay().en } }),
  troughShort: (fed: number, needed: number): Text => both('{hay} ไม่พอ — ให้อาหารได้ {f} จาก {n} ตัว', 'Not enough {hay}. Fed {f} of {n} animals.', { th: { hay: hay().th, f: fed, n: needed }, en: { hay: hay().en, f: fed, n: needed } }),
  troughAll: (fed: number): Text => both('ใส่ {hay} {f} มัดในราง — ทุกตัวได้กินแล้ว', 'Put {f} {hay} in the trough. All animals have eaten.', { th: { hay: hay().th, f: fed }, en: { hay: hay().en, f: fed } }),
};

/** The morning's news of a daily advance, or none. */
export function advanceToast(report: AdvanceReport): Text | null {
  const parts: Text[] = [];
  if (report.completed.length > 0) {
    const th = report.completed.map((b) => BUILDINGS[b.type].name.th).join(', ');
    const en = report.completed.map((b) => BUILDINGS[b.type].name.en).join(', ');
    parts.push(text(`สร้าง ${th} เสร็จแล้ว!`, `${en} is finished!`));
  }
  for (const b of report.upgraded) parts.push(text(`อัปเกรดเสร็จแล้ว! ${BUILDINGS[b.type].name.th} เป็นเลเวล ${b.level}`, `Upgrade finished! ${BUILDINGS[b.type].name.en} is now level ${b.level}`));
  const chicks = report.born.filter((a) => a.species === 'chicken').length;
  const calves = report.born.filter((a) => a.species === 'cow').length;
  const births = [chicks > 0 ? text(`ไข่ฟักเป็นลูกเจี๊ยบ ${chicks} ตัว`, `${chicks} egg(s) hatched into chicks`) : null, calves > 0 ? text(`ลูกวัวเกิดใหม่ ${calves} ตัว`, `${calves} new calf(s) born`) : null].filter((p): p is Text => p !== null);
  if (births.length > 0) parts.push(text(`${births.map((p) => p.th).join(' · ')}! 🐣`, `${births.map((p) => p.en).join(' · ')}! 🐣`));
  if (parts.length === 0) return null;
  return text(parts.map((p) => p.th).join(' '), parts.map((p) => p.en).join(' '));
}

/** The ranch windows' words. */
export const RANCH_UI = {
  counterTab: text('สัตว์และอาคาร', 'Animals & Buildings'),
  construction: text('ก่อสร้าง', 'Construction'),
  buildButton: text('สร้าง', 'Build'),
  cannotAfford: text('วัตถุดิบหรือเงินไม่พอ', 'Not enough materials or gold'),
  readyIn: (days: number) => text(`เสร็จในอีก ${days} วัน`, `Ready in ${days} days`),
  holds: (n: number, m: number) => text(`เลี้ยงได้ ${n} ตัว (สูงสุด ${m} ตัวเมื่ออัปเกรด)`, `Holds ${n} animals (up to ${m} after upgrades)`),
  uses: (w: number, h: number) => text(`ใช้พื้นที่ ${w}×${h} ช่อง`, `Uses ${w}×${h} tiles`),
  gold: text('ทอง', 'Gold'),
  placeHint: (name: Text) => text(`กลับบ้าน แล้วคลิกหรือแตะพื้นที่ในฟาร์มเพื่อวาง${name.th}`, `Go home, then click or tap a spot on the farm to place ${name.en}.`),
  chooseSpot: text('คลิกหรือแตะพื้นที่ในฟาร์มก่อน เพื่อเลือกตำแหน่งที่จะสร้าง', 'Click or tap your farm to choose where to build.'),
  leaveSite: text('ออกจากพื้นที่ที่จะสร้างก่อน แล้วกดสร้างอีกครั้ง', 'Leave the building site, then try building again.'),
  started: (name: Text, days: number) => text(`เริ่มสร้าง ${name.th} แล้ว — เสร็จในอีก ${days} วัน`, `Construction started: ${name.en}. Ready in ${days} days.`),
  placing: (name: Text) => text(`กำลังเลือกที่สร้าง${name.th}`, `Placing the ${name.en}`),
  siteOk: text('วางตรงนี้ได้', 'This spot is fine.'),
  confirm: text('สร้างตรงนี้', 'Build here'),
  cancel: text('ยกเลิก', 'Cancel'),
  entrance: text('ประตูอยู่ด้านหน้าอาคาร', 'The entrance is at the front of the building.'),
  underConstruction: (days: number) => text(`กำลังก่อสร้าง · เสร็จในอีก ${days} วัน`, `Under construction · ready in ${days} days`),
  level: (level: number, adult: Text, count: number, capacity: number) => text(`Lv.${level} · ${adult.th}: ${count}/${capacity}`, `Lv.${level} · ${adult.en}: ${count}/${capacity}`),
  feedAll: text('ให้อาหารทุกตัว', 'Feed all'),
  fedMany: (n: number) => text(`ให้อาหารแล้ว ${n} ตัว`, `Fed ${n} animals.`),
  noAnimals: text('ยังไม่มีสัตว์ ซื้อได้ที่ร้านโอลิเวอร์ในเมือง', "No animals yet. Buy some at Oliver's shop in town."),
  growsIn: (n: number) => text(` · โตในอีก ${n} วัน`, ` · Grows up in ${n} days`),
  fedToday: text('กินแล้ววันนี้', 'Fed today'),
  notFed: text('ยังไม่ได้กิน', 'Not fed yet'),
  pettedToday: text('ลูบแล้ววันนี้', 'Petted today'),
  notPetted: text('ยังไม่ได้ลูบ', 'Not petted yet'),
  productReady: (p: Text) => text(`${p.th} พร้อมให้เก็บ`, `${p.en} ready to collect`),
  productTomorrow: (p: Text) => text(`${p.th}: ให้อาหารวันนี้ เก็บได้พรุ่งนี้เช้า`, `${p.en}: feed today to collect tomorrow morning`),
  productGrown: (p: Text) => text(`${p.th}: เมื่อโตแล้ว`, `${p.en}: when grown`),
  feed: (n: number) => text(`ให้อาหาร (${n})`, `Feed (${n})`),
  pet: text('ลูบ', 'Pet'),
  collect: (p: Text) => text(`เก็บ${p.th}`, `Collect ${p.en}`),
  buyTitle: (baby: Text, sex: Text) => text(`${baby.th} ${sex.th}`, `${baby.en} (${sex.en})`),
  buy: text('ซื้อ', 'Buy'),
  trough: text('รางอาหาร', 'Feeding trough'),
};
