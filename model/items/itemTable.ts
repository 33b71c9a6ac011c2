// The written item entries (all but the seeds and produce made from the crop table, and the generated
// furniture and coin-decoration families). Thai is the catalogue's language; `en` and `enDescription` form
// the English name and description tables. Where an English description is absent, the catalogue's English
// rules write one (bait, fish, food, sheets). A missing `sprite: false` means "/assets/items/<id>.png".

import type { ItemCategory, MaxStack } from './types';

export interface ItemRow {
  readonly id: string;
  readonly th: string;
  readonly en?: string;
  readonly description: string;
  readonly enDescription?: string;
  readonly icon: string;
  readonly price: number;
  readonly sellBase?: number;
  readonly maxStack: MaxStack;
  readonly category?: ItemCategory;
  readonly food?: boolean;
  readonly energy?: number;
  readonly sellable?: false;
  readonly keyItem?: true;
  readonly itemType?: 'event_currency';
  /** false: the item has no image of its own. */
  readonly sprite?: false;
}

export const ITEM_TABLE: readonly ItemRow[] = [
  // Tools and vehicles
  { id: 'hoe', th: 'จอบ', en: 'Hoe', description: 'ใช้พรวนดินให้พร้อมสำหรับหว่านเมล็ด', enDescription: 'Tills the soil so it is ready for seeds.', icon: '🪏', price: 0, maxStack: 1, sellable: false },
  { id: 'watering_can', th: 'บัวรดน้ำ', en: 'Watering Can', description: 'รดน้ำแปลงผักทุกวันเพื่อให้พืชเติบโต เติมน้ำได้ที่แหล่งน้ำ', enDescription: 'Water your plots every day so the crops grow. Refill it at any water.', icon: '🚿', price: 0, maxStack: 1, sellable: false },
  { id: 'axe', th: 'ขวาน', en: 'Axe', description: 'ขวานธรรมดาสำหรับโค่นต้นไม้และเคลียร์ตอไม้', enDescription: 'A plain axe for felling trees and clearing stumps.', icon: '🪓', price: 320, maxStack: 1, sellable: false },
  { id: 'copper_axe', th: 'ขวานทองแดง', en: 'Copper Axe', description: 'ขวานทองแดงคมกริบ ทนทานกว่าขวานธรรมดา', enDescription: 'A keen copper axe that outlasts the plain one.', icon: '🪓', price: 1200, maxStack: 1, sellable: false },
  { id: 'steel_axe', th: 'ขวานเหล็กกล้า', en: 'Steel Axe', description: 'ขวานเหล็กกล้าชั้นดี แข็งแรงที่สุดในหุบเขา', enDescription: 'A fine steel axe, the sturdiest in the valley.', icon: '🪓', price: 3500, maxStack: 1, sellable: false },
  { id: 'basic_pickaxe', th: 'พลั่วขุดแร่พื้นฐาน', en: 'Basic Pickaxe', description: 'พลั่วขุดแร่อันแรก ใช้ทุบหินในเหมือง', enDescription: 'Your first pickaxe, for breaking rocks in the mine.', icon: '⛏️', price: 0, maxStack: 1, sellable: false },
  { id: 'copper_pickaxe', th: 'พลั่วขุดแร่ทองแดง', en: 'Copper Pickaxe', description: 'พลั่วขุดแร่ทองแดง ใช้งานได้นานขึ้น', enDescription: 'A copper pickaxe that lasts longer underground.', icon: '⛏️', price: 0, maxStack: 1, sellable: false },
  { id: 'iron_pickaxe', th: 'พลั่วขุดแร่เหล็ก', en: 'Iron Pickaxe', description: 'พลั่วขุดแร่เหล็กแข็งแรง สำหรับเหมืองชั้นลึก', enDescription: 'A strong iron pickaxe for the deeper floors.', icon: '⛏️', price: 0, maxStack: 1, sellable: false },
  { id: 'gold_pickaxe', th: 'พลั่วขุดแร่ทองคำ', en: 'Gold Pickaxe', description: 'พลั่วขุดแร่ทองคำ ทนทานที่สุดเท่าที่เคยมีมา', enDescription: 'A gold pickaxe, the most durable ever made.', icon: '⛏️', price: 0, maxStack: 1, sellable: false },
  { id: 'fishing_rod', th: 'คันเบ็ด', en: 'Fishing Rod', description: 'เหวี่ยงเบ็ดลงน้ำแล้วรอให้ปลากินเหยื่อ', enDescription: 'Cast it into the water and wait for a bite.', icon: '🎣', price: 120, maxStack: 1, sellable: false },
  { id: 'wooden_sword', th: 'ดาบไม้', en: 'Wooden Sword', description: 'ดาบไม้เบา ๆ สำหรับนักผจญภัยมือใหม่', enDescription: 'A light wooden sword for new adventurers.', icon: '🗡️', price: 500, sellBase: 250, maxStack: 1 },
  { id: 'stone_sword', th: 'ดาบหิน', en: 'Stone Sword', description: 'ดาบหินหนักมือ ฟันแรงกว่าดาบไม้', enDescription: 'A heavy stone sword that hits harder than wood.', icon: '🗡️', price: 1500, sellBase: 750, maxStack: 1 },
  { id: 'iron_sword', th: 'ดาบเหล็ก', en: 'Iron Sword', description: 'ดาบเหล็กคมกริบ คู่ใจนักสู้บนเกาะ', enDescription: 'A sharp iron sword, trusted by island fighters.', icon: '⚔️', price: 4000, sellBase: 2000, maxStack: 1 },
  { id: 'bicycle', th: 'จักรยาน', en: 'Bicycle', description: 'ปั่นไปรอบเมืองได้เร็วกว่าเดิน ขี่ได้เฉพาะกลางแจ้ง', enDescription: 'Ride around faster than walking. Outdoors only.', icon: '🚲', price: 0, maxStack: 1, sellable: false },
  { id: 'admin_car', th: 'รถยนต์', en: 'Car', description: 'รถยนต์คันเล็กที่วิ่งเร็วที่สุดในหุบเขา ขับได้เฉพาะกลางแจ้ง', enDescription: 'A little car, the fastest ride in the valley. Outdoors only.', icon: '🚗', price: 0, maxStack: 1, sellable: false },
  { id: 'halloween_pumpkin_carriage', th: 'รถม้าฟักทอง', en: 'Pumpkin Carriage', description: 'รถม้าฟักทองจากเทศกาลฮาโลวีน ขับได้เฉพาะกลางแจ้ง', enDescription: 'A pumpkin carriage from the Halloween festival. Outdoors only.', icon: '🎃', price: 0, maxStack: 1, sellable: false },

  // Stations
  { id: 'crafting_table', th: 'โต๊ะคราฟต์', en: 'Crafting Table', description: 'วางในบ้านหรือลานเพื่อคราฟต์เครื่องมือ ของใช้ และเฟอร์นิเจอร์', enDescription: 'Place it to craft tools, supplies and furniture.', icon: '🔨', price: 500, maxStack: 1, sellable: false },
  { id: 'furnace', th: 'เตาหลอม', en: 'Furnace', description: 'หลอมแร่ให้เป็นโลหะแท่ง', enDescription: 'Smelts ore into metal bars.', icon: '🔥', price: 800, maxStack: 1, sellable: false },
  { id: 'wooden_chest', th: 'หีบไม้', en: 'Wooden Chest', description: 'วางแล้วเก็บของได้ 20 ช่อง', enDescription: 'Place it to store 20 slots of goods.', icon: '📦', price: 200, maxStack: 1, sellable: false },

  // Key items
  { id: 'house_bed', th: 'เตียงประจำบ้าน', en: 'House Bed', description: 'เตียงเดิมของบ้านไร่ นอนเพื่อเริ่มวันใหม่', enDescription: "The farmhouse's own bed. Sleep in it to start a new day.", icon: '🛏️', price: 0, maxStack: 1, sellable: false, keyItem: true },
  { id: 'house_tv', th: 'ทีวีประจำบ้าน', en: 'House TV', description: 'ทีวีเก่าของบ้านไร่', enDescription: "The farmhouse's old television.", icon: '📺', price: 0, maxStack: 1, sellable: false, keyItem: true },
  { id: 'house_fridge', th: 'ตู้เย็นประจำบ้าน', en: 'House Fridge', description: 'ตู้เย็นของบ้านไร่ เก็บอาหารได้ 20 ช่อง', enDescription: "The farmhouse's fridge. Keeps 20 slots of food.", icon: '🧊', price: 0, maxStack: 1, sellable: false, keyItem: true },
  { id: 'quillowmeade_resident_card', th: 'บัตรชาวเมือง', en: 'Resident Card', description: 'บัตรยืนยันว่าคุณเป็นชาวเมืองอย่างเป็นทางการ', enDescription: 'Proof that you are an official resident of the town.', icon: '🪪', price: 0, maxStack: 1, sellable: false, keyItem: true },
  { id: 'halloween_candy', th: 'ลูกอมฮาโลวีน', en: 'Halloween Candy', description: 'ลูกอมจากเทศกาลฮาโลวีน ใช้แลกของรางวัลเทศกาล', enDescription: 'Candy from the Halloween festival. Trade it for festival rewards.', icon: '🍬', price: 0, maxStack: 999, sellable: false, keyItem: true, itemType: 'event_currency' },
  { id: 'lotus_token', th: 'เหรียญดอกบัว', en: 'Lotus Token', description: 'เหรียญจากเทศกาลลอยกระทง ใช้แลกของรางวัลเทศกาล', enDescription: 'A token from the Loy Krathong festival. Trade it for festival rewards.', icon: '🪷', price: 0, maxStack: 999, sellable: false, keyItem: true, itemType: 'event_currency' },
  { id: 'snowflake_token', th: 'เหรียญเกล็ดหิมะ', en: 'Snowflake Token', description: 'เหรียญจากเทศกาลคริสต์มาส ใช้แลกของรางวัลเทศกาล', enDescription: 'A token from the Christmas festival. Trade it for festival rewards.', icon: '❄️', price: 0, maxStack: 999, sellable: false, keyItem: true, itemType: 'event_currency' },

  // Recipe sheets (English names and descriptions by rule, except the sheet that makes the steel axe)
  { id: 'recipe_copper_axe', th: 'สูตรขวานทองแดง', description: 'สอนวิธีคราฟต์ขวานทองแดงที่โต๊ะคราฟต์ เรียนรู้ทันทีที่ซื้อ', icon: '📜', price: 1200, maxStack: 1, sellable: false },
  { id: 'recipe_iron_axe', th: 'สูตรขวานเหล็กกล้า', en: 'Steel Axe Recipe', description: 'สอนวิธีคราฟต์ขวานเหล็กกล้าที่โต๊ะคราฟต์ เรียนรู้ทันทีที่ซื้อ', enDescription: 'Learn to craft Steel Axe when purchased.', icon: '📜', price: 3000, maxStack: 1, sellable: false },
  { id: 'recipe_copper_pickaxe', th: 'สูตรพลั่วขุดแร่ทองแดง', description: 'สอนวิธีคราฟต์พลั่วขุดแร่ทองแดงที่โต๊ะคราฟต์ เรียนรู้ทันทีที่ซื้อ', icon: '📜', price: 1500, maxStack: 1, sellable: false },
  { id: 'recipe_iron_pickaxe', th: 'สูตรพลั่วขุดแร่เหล็ก', description: 'สอนวิธีคราฟต์พลั่วขุดแร่เหล็กที่โต๊ะคราฟต์ เรียนรู้ทันทีที่ซื้อ', icon: '📜', price: 3500, maxStack: 1, sellable: false },
  { id: 'recipe_gold_pickaxe', th: 'สูตรพลั่วขุดแร่ทองคำ', description: 'สอนวิธีคราฟต์พลั่วขุดแร่ทองคำที่โต๊ะคราฟต์ เรียนรู้ทันทีที่ซื้อ', icon: '📜', price: 7500, maxStack: 1, sellable: false },

  // Potions
  { id: 'potion', th: 'ยาเพิ่มพลัง', en: 'Energy Potion', description: 'ดื่มแล้วสดชื่น ฟื้นพลังงาน 60', icon: '🧪', price: 40, maxStack: 10, food: true, energy: 60, sprite: false },
  { id: 'growth_potion_1', th: 'ยาเร่งโต I', en: 'Growth Potion I', description: 'ใช้กับพืชในแปลงเพื่อย่นเวลาโตลง 1 วัน', enDescription: 'Use on a growing crop to take 1 day off its growth.', icon: '🧴', price: 0, maxStack: 99, sellable: false },
  { id: 'growth_potion_2', th: 'ยาเร่งโต II', en: 'Growth Potion II', description: 'ใช้กับพืชในแปลงเพื่อย่นเวลาโตลง 2 วัน', enDescription: 'Use on a growing crop to take 2 days off its growth.', icon: '🧴', price: 0, maxStack: 99, sellable: false },
  { id: 'growth_potion_3', th: 'ยาเร่งโต III', en: 'Growth Potion III', description: 'ใช้กับพืชในแปลงเพื่อย่นเวลาโตลง 3 วัน', enDescription: 'Use on a growing crop to take 3 days off its growth.', icon: '🧴', price: 0, maxStack: 99, sellable: false },
  { id: 'sea_recovery_potion', th: 'ยาฟื้นฟูแห่งท้องทะเล', en: 'Sea Recovery Potion', description: 'ยาจากเจลทะเลและน้ำบริสุทธิ์ ฟื้นพลังชีวิตบนเกาะ 2 หน่วย', enDescription: 'Brewed from sea gel and pure water. Restores 2 health on the island.', icon: '🧪', price: 120, maxStack: 20, food: true, energy: 10 },

  // Bait
  { id: 'worm_bait', th: 'เหยื่อไส้เดือน', description: 'เหยื่อพื้นฐาน ทำให้ปลากินเบ็ดเร็วขึ้น', icon: '🪱', price: 5, maxStack: 99 },
  { id: 'insect_bait', th: 'เหยื่อแมลง', description: 'ล่อปลาที่ไม่ค่อยพบได้ดีขึ้นเล็กน้อย', icon: '🦗', price: 12, maxStack: 99 },
  { id: 'shrimp_bait', th: 'เหยื่อกุ้ง', description: 'เหยื่อสำหรับทะเล ล่อปลาหายากได้ดี', icon: '🦐', price: 15, maxStack: 99 },
  { id: 'premium_bait', th: 'เหยื่อชั้นดี', description: 'เหยื่อชั้นยอด ล่อปลาหายากและปลาในตำนาน', icon: '✨', price: 40, maxStack: 99 },

  // Fish (English names from the ids; descriptions by rule)
  { id: 'rasbora', th: 'ปลาซิว', description: 'ปลาตัวเล็กที่ว่ายเป็นฝูงในบ่อ ต้องปรุงก่อนกิน', icon: '🐟', price: 70, maxStack: 99, category: 'fish', food: true, energy: 10 },
  { id: 'silver_barb', th: 'ปลาตะเพียน', description: 'ปลาเกล็ดเงินแวววาวในบ่อ ต้องปรุงก่อนกิน', icon: '🐟', price: 80, maxStack: 99, category: 'fish', food: true, energy: 12 },
  { id: 'tilapia', th: 'ปลานิล', description: 'ปลาน้ำจืดที่คุ้นเคย เนื้อแน่น ต้องปรุงก่อนกิน', icon: '🐟', price: 90, maxStack: 99, category: 'fish', food: true, energy: 14 },
  { id: 'climbing_perch', th: 'ปลาหมอ', description: 'ปลาอึดที่คลานบนบกได้ ต้องปรุงก่อนกิน', icon: '🐟', price: 95, maxStack: 99, category: 'fish', food: true, energy: 15 },
  { id: 'catfish', th: 'ปลาดุก', description: 'ปลาหนวดยาวที่ออกหากินยามเย็น ต้องปรุงก่อนกิน', icon: '🐟', price: 140, maxStack: 99, category: 'fish', food: true, energy: 20 },
  { id: 'gourami', th: 'ปลาสลิด', description: 'ปลาสลิดตัวแบน นิยมนำไปทอด ต้องปรุงก่อนกิน', icon: '🐟', price: 110, maxStack: 99, category: 'fish', food: true, energy: 18 },
  { id: 'carp', th: 'ปลาไน', description: 'ปลาไนตัวโต อายุยืน ต้องปรุงก่อนกิน', icon: '🐟', price: 150, maxStack: 99, category: 'fish', food: true, energy: 22 },
  { id: 'snakehead', th: 'ปลาช่อน', description: 'นักล่าแห่งบ่อที่ชอบวันฝนตก ต้องปรุงก่อนกิน', icon: '🐟', price: 260, maxStack: 99, category: 'fish', food: true, energy: 28 },
  { id: 'swamp_eel', th: 'ปลาไหลนา', description: 'ปลาไหลลื่นมือที่ออกมายามค่ำคืนฝนพรำ ต้องปรุงก่อนกิน', icon: '🐍', price: 300, maxStack: 99, category: 'fish', food: true, energy: 30 },
  { id: 'featherback', th: 'ปลากราย', description: 'ปลาหายากลำตัวแบนดั่งขนนก ต้องปรุงก่อนกิน', icon: '🐟', price: 600, maxStack: 99, category: 'fish', food: true, energy: 40 },
  { id: 'anchovy', th: 'ปลากะตัก', description: 'ปลาทะเลตัวจิ๋วที่มาเป็นฝูงใหญ่ ต้องปรุงก่อนกิน', icon: '🐟', price: 72, maxStack: 99, category: 'fish', food: true, energy: 10 },
  { id: 'sardine', th: 'ปลาซาร์ดีน', description: 'ปลาทะเลตัวเล็กมันเยอะ ต้องปรุงก่อนกิน', icon: '🐟', price: 85, maxStack: 99, category: 'fish', food: true, energy: 12 },
  { id: 'mackerel', th: 'ปลาทู', description: 'ปลาทูสด ๆ จากท่าเรือ ต้องปรุงก่อนกิน', icon: '🐟', price: 100, maxStack: 99, category: 'fish', food: true, energy: 16 },
  { id: 'mullet', th: 'ปลากระบอก', description: 'ปลากระบอกที่ชอบกระโดดพ้นน้ำ ต้องปรุงก่อนกิน', icon: '🐟', price: 105, maxStack: 99, category: 'fish', food: true, energy: 16 },
  { id: 'croaker', th: 'ปลาจวด', description: 'ปลาที่ส่งเสียงร้องใต้น้ำได้ ต้องปรุงก่อนกิน', icon: '🐟', price: 160, maxStack: 99, category: 'fish', food: true, energy: 22 },
  { id: 'sea_bass', th: 'ปลากะพง', description: 'ปลากะพงเนื้อขาวนุ่ม ต้องปรุงก่อนกิน', icon: '🐟', price: 190, maxStack: 99, category: 'fish', food: true, energy: 25 },
  { id: 'red_snapper', th: 'ปลากะพงแดง', description: 'ปลาสีแดงสดที่ออกมาวันแดดจ้า ต้องปรุงก่อนกิน', icon: '🐠', price: 320, maxStack: 99, category: 'fish', food: true, energy: 32 },
  { id: 'grouper', th: 'ปลาเก๋า', description: 'ปลาเก๋าตัวโตที่ซ่อนตามโขดหิน ต้องปรุงก่อนกิน', icon: '🐟', price: 380, maxStack: 99, category: 'fish', food: true, energy: 35 },
  { id: 'barracuda', th: 'ปลาสาก', description: 'นักล่าฟันคมแห่งท้องทะเล ต้องปรุงก่อนกิน', icon: '🐟', price: 420, maxStack: 99, category: 'fish', food: true, energy: 36 },
  { id: 'tuna', th: 'ปลาทูน่า', description: 'ปลาทูน่าตัวใหญ่ที่หาได้ยากยิ่ง ต้องปรุงก่อนกิน', icon: '🐟', price: 900, maxStack: 99, category: 'fish', food: true, energy: 50 },
  { id: 'shellstripe_fish', th: 'ปลาลายเปลือกหอย', description: 'ปลาลายสวยจากน่านน้ำรอบเกาะ ต้องปรุงก่อนกิน', icon: '🐠', price: 200, maxStack: 99, category: 'fish', food: true, energy: 25 },
  { id: 'coralfin_fish', th: 'ปลาครีบปะการัง', description: 'ปลาครีบสีปะการังที่หาได้ยากรอบเกาะ ต้องปรุงก่อนกิน', icon: '🐠', price: 650, maxStack: 99, category: 'fish', food: true, energy: 40 },
  { id: 'moonpearl_fish', th: 'ปลาไข่มุกจันทรา', description: 'ปลาในตำนานที่เปล่งแสงดั่งไข่มุกยามจันทร์ ต้องปรุงก่อนกิน', icon: '🐡', price: 2400, maxStack: 99, category: 'fish', food: true, energy: 60 },
  { id: 'bluegill', th: 'ปลาบลูกิล', description: 'ปลาแก้มฟ้าตัวเล็กจากบ่อเก่า ต้องปรุงก่อนกิน', icon: '🐟', price: 90, maxStack: 99, category: 'fish', food: true, energy: 14, sprite: false },
  { id: 'rainbow_trout', th: 'ปลาเทราต์สายรุ้ง', description: 'ปลาเทราต์ลายรุ้งจากลำธารเย็น ต้องปรุงก่อนกิน', icon: '🐟', price: 240, maxStack: 99, category: 'fish', food: true, energy: 28, sprite: false },

  // Junk catches
  { id: 'wet_branch', th: 'กิ่งไม้เปียก', description: 'กิ่งไม้ชุ่มน้ำที่ติดเบ็ดขึ้นมา', enDescription: 'A soggy branch that came up on the hook.', icon: '🪵', price: 4, maxStack: 99 },
  { id: 'old_boot', th: 'รองเท้าบูทเก่า', description: 'รองเท้าบูทข้างเดียวที่ใครทำหล่นไว้', enDescription: 'A single boot someone lost long ago.', icon: '👢', price: 6, maxStack: 99 },
  { id: 'old_can', th: 'กระป๋องเก่า', description: 'กระป๋องขึ้นสนิม ขายเป็นเศษเหล็กได้', enDescription: 'A rusty can. It sells as scrap.', icon: '🥫', price: 10, maxStack: 99 },
  { id: 'glass_bottle', th: 'ขวดแก้ว', description: 'ขวดแก้วเปล่า ข้างในไม่มีจดหมาย', enDescription: 'An empty bottle. No message inside.', icon: '🍾', price: 10, maxStack: 99 },
  { id: 'seaweed', th: 'สาหร่ายทะเล', description: 'สาหร่ายลื่น ๆ จากทะเล', enDescription: 'Slippery seaweed from the sea.', icon: '🌿', price: 6, maxStack: 99 },

  // Forage and materials
  { id: 'fiber', th: 'เส้นใย', en: 'Fiber', description: 'เส้นใยจากวัชพืช ใช้ทำเชือก ผ้า และเหยื่อ', enDescription: 'Fiber from weeds, for rope, fabric and bait.', icon: '🌾', price: 4, maxStack: 99, category: 'forage' },
  { id: 'wood', th: 'ไม้', en: 'Wood', description: 'ไม้จากต้นไม้และกิ่งไม้ วัสดุหลักของงานคราฟต์', enDescription: 'Timber from trees and branches, the staple of crafting.', icon: '🪵', price: 6, maxStack: 99, category: 'forage' },
  { id: 'stone', th: 'หิน', en: 'Stone', description: 'ก้อนหินจากฟาร์มและเหมือง', enDescription: 'Stone from the farm and the mine.', icon: '🪨', price: 6, maxStack: 99, category: 'forage' },
  { id: 'coal', th: 'ถ่านหิน', en: 'Coal', description: 'ถ่านหินจากเหมือง ใช้เป็นเชื้อเพลิง', enDescription: 'Coal from the mine, burnt as fuel.', icon: '⚫', price: 30, maxStack: 99, category: 'forage', sprite: false },
  { id: 'copper_ore', th: 'แร่ทองแดง', en: 'Copper Ore', description: 'แร่ทองแดงจากเหมืองชั้นตื้น', enDescription: 'Copper ore from the upper mine floors.', icon: '🟠', price: 20, maxStack: 99, category: 'forage' },
  { id: 'iron_ore', th: 'แร่เหล็ก', en: 'Iron Ore', description: 'แร่เหล็กจากเหมือง หลอมเป็นเหล็กแท่งได้', enDescription: 'Iron ore from the mine; smelt it into bars.', icon: '⚪', price: 40, maxStack: 99, category: 'forage' },
  { id: 'gold_ore', th: 'แร่ทองคำ', en: 'Gold Ore', description: 'แร่ทองคำเป็นประกายจากเหมืองชั้นลึก', enDescription: 'Glittering gold ore from the deep floors.', icon: '🟡', price: 100, maxStack: 99, category: 'forage' },
  { id: 'crystal', th: 'คริสตัล', en: 'Crystal', description: 'ผลึกใสที่ซ่อนอยู่ในหินของเหมือง', enDescription: 'A clear crystal hidden in the mine rock.', icon: '💎', price: 150, maxStack: 99, category: 'forage' },
  { id: 'rare_ore', th: 'แร่หายาก', en: 'Rare Ore', description: 'แร่ประหลาดที่พบได้ยากมาก', enDescription: 'A strange ore that very seldom turns up.', icon: '🔮', price: 300, maxStack: 99, category: 'forage' },
  { id: 'wild_cherry', th: 'เชอร์รีป่า', en: 'Wild Cherry', description: 'เชอร์รีหวานอมเปรี้ยวจากพุ่มไม้ในป่า', enDescription: 'Sweet-sour cherries from the forest bushes.', icon: '🍒', price: 16, maxStack: 99, category: 'forage', food: true, energy: 12 },
  { id: 'crab_shell_fragment', th: 'เศษกระดองปู', description: 'เศษกระดองแข็งจากปูยักษ์บนเกาะ', enDescription: 'A hard shard of shell from the island crabs.', icon: '🦀', price: 20, maxStack: 99, category: 'forage' },
  { id: 'crab_meat', th: 'เนื้อปู', description: 'เนื้อปูสด ๆ กินแล้วฟื้นพลังชีวิตบนเกาะ 1 หน่วย', enDescription: 'Fresh crab meat. Restores 1 health on the island.', icon: '🦀', price: 40, maxStack: 99, category: 'forage', food: true, energy: 8 },
  { id: 'pearl_shell', th: 'เปลือกหอยมุก', description: 'เปลือกหอยที่เหลือบแสงสีรุ้ง', enDescription: 'A shell with a rainbow sheen.', icon: '🐚', price: 60, maxStack: 99, category: 'forage' },
  { id: 'tiny_pearl', th: 'ไข่มุกเม็ดจิ๋ว', description: 'ไข่มุกเม็ดเล็กแต่เงางาม', enDescription: 'A small but lustrous pearl.', icon: '⚪', price: 250, maxStack: 99, category: 'forage' },
  { id: 'sea_gel', th: 'เจลทะเล', description: 'เจลใสหนึบจากสไลม์ทะเล', enDescription: 'Clear, sticky gel from the sea slimes.', icon: '💧', price: 24, maxStack: 99, category: 'forage' },
  { id: 'pure_water_drop', th: 'หยดน้ำบริสุทธิ์', description: 'หยดน้ำใสกิ๊งที่ไม่มีสิ่งเจือปน', enDescription: 'A drop of perfectly clear water.', icon: '💧', price: 30, maxStack: 99, category: 'forage' },
  { id: 'water_crystal', th: 'คริสตัลน้ำ', description: 'ผลึกที่เก็บพลังของน้ำไว้ข้างใน', enDescription: 'A crystal holding the power of water.', icon: '💠', price: 180, maxStack: 99, category: 'forage' },
  { id: 'slime_core', th: 'แกนสไลม์', description: 'แกนกลางที่ยังเต้นตุบ ๆ ของสไลม์', enDescription: 'The still-wobbling core of a slime.', icon: '🟢', price: 50, maxStack: 99, category: 'forage' },
  { id: 'starfish_fragment', th: 'เศษปลาดาว', description: 'แขนปลาดาวที่หลุดออกมา', enDescription: 'A broken-off starfish arm.', icon: '⭐', price: 35, maxStack: 99, category: 'forage' },
  { id: 'coral_dust', th: 'ผงปะการัง', description: 'ผงละเอียดสีชมพูจากปะการัง', enDescription: 'Fine pink dust ground from coral.', icon: '🪸', price: 40, maxStack: 99, category: 'forage' },
  { id: 'glowing_starfish', th: 'ปลาดาวเรืองแสง', description: 'ปลาดาวที่ส่องแสงนวลในความมืด', enDescription: 'A starfish that glows softly in the dark.', icon: '🌟', price: 220, maxStack: 99, category: 'forage' },
  { id: 'star_crystal', th: 'คริสตัลดารา', description: 'ผลึกที่ว่ากันว่าตกลงมาจากฟากฟ้า', enDescription: 'A crystal said to have fallen from the sky.', icon: '✴️', price: 400, maxStack: 99, category: 'forage' },
  { id: 'urchin_spine', th: 'หนามเม่นทะเล', description: 'หนามแหลมของเม่นทะเล', enDescription: 'A sharp sea urchin spine.', icon: '🦔', price: 30, maxStack: 99, category: 'forage' },
  { id: 'urchin_shell', th: 'เปลือกเม่นทะเล', description: 'เปลือกกลมลายสวยของเม่นทะเล', enDescription: 'The round, patterned shell of a sea urchin.', icon: '🐚', price: 70, maxStack: 99, category: 'forage' },
  { id: 'venomous_spine', th: 'หนามพิษ', description: 'หนามมีพิษ ต้องจับอย่างระวัง', enDescription: 'A venomous spine. Handle with care.', icon: '☠️', price: 120, maxStack: 99, category: 'forage' },
  { id: 'black_pearl', th: 'ไข่มุกดำ', description: 'ไข่มุกสีดำสนิทที่หายากที่สุดในทะเล', enDescription: 'A jet-black pearl, the rarest treasure of the sea.', icon: '⚫', price: 2500, maxStack: 99, category: 'forage' },
  { id: 'seabird_feather', th: 'ขนนกทะเล', description: 'ขนนกสีขาวที่ปลิวมาตามลม', enDescription: 'A white feather carried on the sea wind.', icon: '🪶', price: 45, maxStack: 99, category: 'forage' },
  { id: 'pirate_cloth', th: 'ผ้าโจรสลัด', description: 'ผ้าเก่าขาดจากเรือโจรสลัด', enDescription: 'A tattered scrap of cloth from a pirate ship.', icon: '🏴', price: 80, maxStack: 99, category: 'forage' },
  { id: 'pirate_coin', th: 'เหรียญโจรสลัด', description: 'เหรียญทองเก่าคร่ำคร่าจากซากเรือ', enDescription: 'An old gold coin from the wreck.', icon: '🪙', price: 150, maxStack: 99, category: 'forage' },
  { id: 'torn_treasure_map', th: 'แผนที่สมบัติขาด', description: 'เศษแผนที่สมบัติ ชี้ไปที่ไหนสักแห่งบนเกาะ', enDescription: 'A scrap of a treasure map pointing somewhere on the island.', icon: '🗺️', price: 200, maxStack: 99, category: 'forage' },
  { id: 'shell_armor', th: 'เกราะเปลือกหอย', description: 'เกราะที่ทำจากเปลือกหอยแข็งแรง', enDescription: 'Armor made from tough shells.', icon: '🛡️', price: 600, maxStack: 1, category: 'forage' },
  { id: 'shell_lantern', th: 'โคมเปลือกหอย', description: 'โคมไฟประดับเปลือกหอย ให้แสงนวลตา', enDescription: 'A lantern trimmed with shells that gives a soft light.', icon: '🏮', price: 300, maxStack: 9, category: 'forage' },
  { id: 'starfish_lamp', th: 'โคมไฟปลาดาว', description: 'โคมไฟรูปปลาดาวเรืองแสง', enDescription: 'A lamp shaped like a glowing starfish.', icon: '🌟', price: 450, maxStack: 9, category: 'forage' },

  // Crafted goods
  { id: 'rope', th: 'เชือก', en: 'Rope', description: 'เชือกที่ฟั่นจากเส้นใย', enDescription: 'Rope twisted from fiber.', icon: '🪢', price: 24, maxStack: 99, category: 'artisan' },
  { id: 'fabric', th: 'ผ้า', en: 'Fabric', description: 'ผ้าทอมือจากเส้นใย', enDescription: 'Hand-woven cloth made from fiber.', icon: '🧵', price: 36, maxStack: 99, category: 'artisan' },
  { id: 'iron_bar', th: 'เหล็กแท่ง', en: 'Iron Bar', description: 'เหล็กที่หลอมจากแร่ ใช้ทำเครื่องมือและตะปู', enDescription: 'Iron smelted from ore, for tools and nails.', icon: '🔩', price: 220, maxStack: 99, category: 'artisan' },
  { id: 'iron_nail', th: 'ตะปูเหล็ก', en: 'Iron Nail', description: 'ตะปูสำหรับงานก่อสร้าง', enDescription: 'Nails for building work.', icon: '📌', price: 50, maxStack: 99, category: 'artisan' },
  { id: 'krathong', th: 'กระทง', en: 'Krathong', description: 'กระทงใบตองสำหรับลอยในเทศกาลลอยกระทง', enDescription: 'A leaf float for the Loy Krathong festival.', icon: '🪷', price: 60, maxStack: 99, category: 'artisan' },
  { id: 'christmas_ornament', th: 'ของประดับคริสต์มาส', en: 'Christmas Ornament', description: 'ลูกบอลประดับต้นคริสต์มาส', enDescription: 'A bauble for the Christmas tree.', icon: '🎄', price: 40, maxStack: 99, category: 'artisan' },

  // Cooked dishes (English descriptions by rule: the energy they restore)
  { id: 'steamed_rice', th: 'ข้าวสวย', en: 'Steamed Rice', description: 'ข้าวสวยร้อน ๆ หอมกรุ่น', icon: '🍚', price: 72, maxStack: 99, category: 'cooked', food: true, energy: 50 },
  { id: 'wild_cherry_jam', th: 'แยมเชอร์รีป่า', en: 'Wild Cherry Jam', description: 'แยมหวานอมเปรี้ยวจากเชอร์รีป่า', icon: '🍯', price: 48, maxStack: 99, category: 'cooked', food: true, energy: 40 },
  { id: 'grilled_fish', th: 'ปลาย่าง', en: 'Grilled Fish', description: 'ปลาย่างเกลือหอม ๆ', icon: '🐟', price: 70, maxStack: 99, category: 'cooked', food: true, energy: 35 },
  { id: 'rice_ball', th: 'ข้าวปั้น', en: 'Rice Ball', description: 'ข้าวปั้นไส้ปลา พกไปทำงานได้สะดวก', icon: '🍙', price: 142, maxStack: 99, category: 'cooked', food: true, energy: 90 },
  { id: 'garden_salad', th: 'สลัดผักสวน', en: 'Garden Salad', description: 'สลัดผักสดจากแปลงโรยเชอร์รีป่า', icon: '🥗', price: 96, maxStack: 99, category: 'cooked', food: true, energy: 50 },
  { id: 'vegetable_soup', th: 'ซุปผัก', en: 'Vegetable Soup', description: 'ซุปผักรวมร้อน ๆ อุ่นท้อง', icon: '🍲', price: 120, maxStack: 99, category: 'cooked', food: true, energy: 55 },
  { id: 'fish_soup', th: 'ซุปปลา', en: 'Fish Soup', description: 'ซุปปลาใส่ผัก น้ำซุปกลมกล่อม', icon: '🍲', price: 150, maxStack: 99, category: 'cooked', food: true, energy: 55 },
  { id: 'vegetable_rice_bowl', th: 'ข้าวหน้าผัก', en: 'Vegetable Rice Bowl', description: 'ข้าวสวยราดผักผัดหอม ๆ', icon: '🍛', price: 152, maxStack: 99, category: 'cooked', food: true, energy: 115 },
  { id: 'fishermans_rice_bowl', th: 'ข้าวหน้าปลาชาวประมง', en: "Fisherman's Rice Bowl", description: 'ข้าวหน้าปลาจานโต ช่วยให้ปลากินเบ็ดเร็วขึ้นชั่วครู่', icon: '🍛', price: 212, maxStack: 99, category: 'cooked', food: true, energy: 100 },
  { id: 'hearty_farm_stew', th: 'สตูว์ฟาร์มจานใหญ่', en: 'Hearty Farm Stew', description: 'สตูว์ผักกับข้าว อิ่มนาน ทำงานฟาร์มเหนื่อยน้อยลง', icon: '🥘', price: 192, maxStack: 99, category: 'cooked', food: true, energy: 130 },
  { id: 'miners_stew', th: 'สตูว์คนงานเหมือง', en: "Miner's Stew", description: 'สตูว์ของป่าและผัก ขุดแร่เหนื่อยน้อยลง', icon: '🥘', price: 112, maxStack: 99, category: 'cooked', food: true, energy: 80 },
  { id: 'deluxe_grilled_fish', th: 'ปลาย่างจานพิเศษ', en: 'Deluxe Grilled Fish', description: 'ปลาหายากย่างอย่างพิถีพิถัน ช่วยให้ปลากินเบ็ดเร็วขึ้น', icon: '🐠', price: 220, maxStack: 99, category: 'cooked', food: true, energy: 85 },
  { id: 'harvest_curry', th: 'แกงฉลองเก็บเกี่ยว', en: 'Harvest Curry', description: 'แกงผักรสเข้มข้นฉลองฤดูเก็บเกี่ยว ทำงานฟาร์มเหนื่อยน้อยลง', icon: '🍛', price: 208, maxStack: 99, category: 'cooked', food: true, energy: 145 },
  { id: 'quillowmeade_bento', th: 'เบนโตะประจำหุบเขา', en: 'Quillowmeade Bento', description: 'ข้าวกล่องครบทุกหมู่ ทำทุกอย่างเหนื่อยน้อยลง', icon: '🍱', price: 238, maxStack: 99, category: 'cooked', food: true, energy: 140 },
  { id: 'valley_feast', th: 'งานเลี้ยงแห่งหุบเขา', en: 'Valley Feast', description: 'สำรับใหญ่ที่สุดของหุบเขา ฟื้นพลังมากที่สุด', icon: '🍽️', price: 400, maxStack: 99, category: 'cooked', food: true, energy: 200 },
  { id: 'bread', th: 'ขนมปัง', en: 'Bread', description: 'ขนมปังแป้งข้าวผสมมันฝรั่ง นุ่มหอม', icon: '🍞', price: 112, maxStack: 99, category: 'cooked', food: true, energy: 90 },
  { id: 'grilled_shellstripe', th: 'ปลาลายเปลือกหอยย่าง', en: 'Grilled Shellstripe', description: 'ปลาลายเปลือกหอยย่างเกลือ ฟื้นพลังชีวิตบนเกาะ 2 หน่วย', icon: '🐠', price: 220, maxStack: 99, category: 'cooked', food: true, energy: 35 },
  { id: 'coral_fish_soup', th: 'ซุปปลาครีบปะการัง', en: 'Coral Fish Soup', description: 'ซุปปลาครีบปะการังใส่ผัก ฟื้นพลังชีวิตบนเกาะ 5 หน่วย', icon: '🍲', price: 730, maxStack: 99, category: 'cooked', food: true, energy: 60 },
  { id: 'moonpearl_soup', th: 'ซุปปลาไข่มุกจันทรา', en: 'Moonpearl Soup', description: 'ซุปนมกับปลาในตำนาน ฟื้นพลังชีวิตบนเกาะจนเต็ม', icon: '🍜', price: 2650, maxStack: 99, category: 'cooked', food: true, energy: 100 },

  // Animal goods and feed
  { id: 'egg', th: 'ไข่ไก่', en: 'Egg', description: 'ไข่ไก่สดจากเล้า เก็บในตู้เย็นได้', enDescription: 'A fresh egg from the coop. Keeps in the fridge.', icon: '🥚', price: 100, maxStack: 99, category: 'animal', food: true, energy: 25 },
  { id: 'milk', th: 'นม', en: 'Milk', description: 'นมสดจากโรงนา เก็บในตู้เย็นได้', enDescription: 'Fresh milk from the barn. Keeps in the fridge.', icon: '🥛', price: 250, maxStack: 99, category: 'animal', food: true, energy: 40 },
  { id: 'hay', th: 'หญ้าแห้ง', en: 'Hay', description: 'อาหารสัตว์สำหรับเล้าและโรงนา', enDescription: 'Feed for the coop and the barn.', icon: '🌾', price: 20, maxStack: 99 },

  // Other
  { id: 'pebble', th: 'ก้อนกรวด', en: 'Pebble', description: 'กรวดก้อนเล็กจากชายป่า', enDescription: 'A small pebble from the forest edge.', icon: '🪨', price: 4, maxStack: 99, sprite: false },
  { id: 'salt', th: 'เกลือ', en: 'Salt', description: 'เกลือทะเล ใช้ปรุงอาหาร', enDescription: 'Sea salt for cooking.', icon: '🧂', price: 20, maxStack: 99 },

  // Event decorations (placed in decorate mode; the ghost house is a house theme)
  { id: 'halloween_smiling_pumpkin_lantern', th: 'โคมฟักทองยิ้มแฉ่ง', en: 'Smiling Pumpkin Lantern', description: 'โคมฟักทองหน้ายิ้มจากเทศกาลฮาโลวีน', enDescription: 'A grinning pumpkin lantern from the Halloween festival.', icon: '🎃', price: 0, maxStack: 1, sellable: false },
  { id: 'halloween_pumpkin_haystack', th: 'กองฟางฟักทอง', en: 'Pumpkin Haystack', description: 'กองฟางประดับฟักทองลูกโต', enDescription: 'A haystack decked with big pumpkins.', icon: '🎃', price: 0, maxStack: 1, sellable: false },
  { id: 'halloween_little_ghost_lantern', th: 'โคมผีน้อย', en: 'Little Ghost Lantern', description: 'โคมไฟรูปผีน้อยน่ารัก', enDescription: 'A lantern shaped like a friendly little ghost.', icon: '👻', price: 0, maxStack: 1, sellable: false },
  { id: 'halloween_arch', th: 'ซุ้มประตูฮาโลวีน', en: 'Halloween Arch', description: 'ซุ้มประตูประดับค้างคาวและฟักทอง', enDescription: 'An archway hung with bats and pumpkins.', icon: '🦇', price: 0, maxStack: 1, sellable: false },
  { id: 'halloween_pumpkin_lamp_post', th: 'เสาไฟฟักทอง', en: 'Pumpkin Lamp Post', description: 'เสาไฟที่มีฟักทองเรืองแสงอยู่ด้านบน', enDescription: 'A lamp post topped with a glowing pumpkin.', icon: '🎃', price: 0, maxStack: 1, sellable: false },
  { id: 'halloween_pumpkin_fence', th: 'รั้วฟักทอง', en: 'Pumpkin Fence', description: 'รั้วไม้ประดับฟักทองเล็ก ๆ', enDescription: 'A wooden fence dotted with little pumpkins.', icon: '🎃', price: 0, maxStack: 1, sellable: false },
  { id: 'halloween_pumpkin_scarecrow', th: 'หุ่นไล่กาฟักทอง', en: 'Pumpkin Scarecrow', description: 'หุ่นไล่กาหัวฟักทองเฝ้าแปลงผัก', enDescription: 'A pumpkin-headed scarecrow to guard your plots.', icon: '🎃', price: 0, maxStack: 1, sellable: false },
  { id: 'halloween_little_ghost_sofa', th: 'โซฟาผีน้อย', en: 'Little Ghost Sofa', description: 'โซฟานุ่มนิ่มรูปผีน้อย', enDescription: 'A soft sofa shaped like a little ghost.', icon: '👻', price: 0, maxStack: 1, sellable: false },
  { id: 'halloween_pumpkin_bed', th: 'เตียงฟักทอง', en: 'Pumpkin Bed', description: 'เตียงทรงฟักทองสำหรับคืนฮาโลวีน', enDescription: 'A pumpkin-shaped bed for Halloween nights.', icon: '🎃', price: 0, maxStack: 1, sellable: false },
  { id: 'halloween_magic_bookshelf', th: 'ชั้นหนังสือเวทมนตร์', en: 'Magic Bookshelf', description: 'ชั้นหนังสือที่เต็มไปด้วยตำราเวทมนตร์', enDescription: 'A bookshelf full of spellbooks.', icon: '📚', price: 0, maxStack: 1, sellable: false },
  { id: 'halloween_dining_table', th: 'โต๊ะอาหารฮาโลวีน', en: 'Halloween Dining Table', description: 'โต๊ะอาหารจัดเต็มสำหรับงานเลี้ยงฮาโลวีน', enDescription: 'A dining table laid for a Halloween party.', icon: '🕯️', price: 0, maxStack: 1, sellable: false },
  { id: 'halloween_pumpkin_bedside_lamp', th: 'โคมหัวเตียงฟักทอง', en: 'Pumpkin Bedside Lamp', description: 'โคมไฟหัวเตียงรูปฟักทองดวงเล็ก', enDescription: 'A little pumpkin lamp for the bedside.', icon: '🎃', price: 0, maxStack: 1, sellable: false },
  { id: 'halloween_spirit_tree', th: 'ต้นไม้วิญญาณ', en: 'Spirit Tree', description: 'ต้นไม้บิดเกลียวที่มีแสงวิญญาณล่องลอย', enDescription: 'A twisted tree with spirit lights drifting round it.', icon: '🌳', price: 0, maxStack: 1, sellable: false },
  { id: 'halloween_pumpkin_fountain', th: 'น้ำพุฟักทอง', en: 'Pumpkin Fountain', description: 'น้ำพุทรงฟักทองส่องแสงสีส้ม', enDescription: 'A pumpkin fountain with an orange glow.', icon: '⛲', price: 0, maxStack: 1, sellable: false },
  { id: 'halloween_magic_gazebo', th: 'ศาลาเวทมนตร์', en: 'Magic Gazebo', description: 'ศาลาประดับดาวและแสงเวทมนตร์', enDescription: 'A gazebo hung with stars and magic lights.', icon: '✨', price: 0, maxStack: 1, sellable: false },
  { id: 'halloween_ghost_house', th: 'บ้านผีน้อย', en: 'Little Ghost House', description: 'ปลดล็อกธีมบ้านผีน้อยสำหรับบ้านของคุณ', enDescription: 'Unlocks the Little Ghost House theme for your home.', icon: '🏚️', price: 0, maxStack: 1, sellable: false },
  { id: 'xmas_gift_pile', th: 'กองของขวัญ', en: 'Gift Pile', description: 'กองกล่องของขวัญผูกโบว์', enDescription: 'A pile of ribboned gift boxes.', icon: '🎁', price: 0, maxStack: 1, sellable: false },
  { id: 'xmas_snowman', th: 'ตุ๊กตาหิมะ', en: 'Snowman', description: 'ตุ๊กตาหิมะใส่ผ้าพันคอ', enDescription: 'A snowman in a warm scarf.', icon: '⛄', price: 0, maxStack: 1, sellable: false },
  { id: 'xmas_little_tree', th: 'ต้นคริสต์มาสน้อย', en: 'Little Christmas Tree', description: 'ต้นคริสต์มาสต้นเล็กประดับไฟ', enDescription: 'A little Christmas tree with fairy lights.', icon: '🎄', price: 0, maxStack: 1, sellable: false },
];
