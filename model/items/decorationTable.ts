// The generated item families as data: crafted furniture (each with a recipe sheet) and the coin-shop
// decorations. Crafting inputs live with the recipes; placement data with decoration.

export interface FurnitureRow {
  readonly id: string;
  readonly th: string;
  readonly en: string;
  readonly price: number;
  readonly sheetPrice: number;
  /** The recipe's stack limit: 99 for fences, else 1. */
  readonly maxStack: 1 | 99;
}

export const FURNITURE_TABLE: readonly FurnitureRow[] = [
  { id: 'chair_wood', th: 'เก้าอี้ไม้', en: 'Wooden Chair', price: 300, sheetPrice: 180, maxStack: 1 },
  { id: 'chair_wicker', th: 'เก้าอี้หวาย', en: 'Wicker Chair', price: 450, sheetPrice: 250, maxStack: 1 },
  { id: 'chair_blue', th: 'เก้าอี้สีฟ้า', en: 'Blue Chair', price: 650, sheetPrice: 350, maxStack: 1 },
  { id: 'table_coffee', th: 'โต๊ะกาแฟ', en: 'Coffee Table', price: 600, sheetPrice: 360, maxStack: 1 },
  { id: 'table_work', th: 'โต๊ะทำงาน', en: 'Work Table', price: 1000, sheetPrice: 550, maxStack: 1 },
  { id: 'table_dining', th: 'โต๊ะกินข้าว', en: 'Dining Table', price: 1400, sheetPrice: 700, maxStack: 1 },
  { id: 'sofa_brown', th: 'โซฟาสีน้ำตาล', en: 'Brown Sofa', price: 1600, sheetPrice: 800, maxStack: 1 },
  { id: 'sofa_cream', th: 'โซฟาสีครีม', en: 'Cream Sofa', price: 1800, sheetPrice: 900, maxStack: 1 },
  { id: 'bed_plain', th: 'เตียงเรียบง่าย', en: 'Plain Bed', price: 1800, sheetPrice: 900, maxStack: 1 },
  { id: 'bed_dark', th: 'เตียงไม้สีเข้ม', en: 'Dark Wood Bed', price: 2400, sheetPrice: 1100, maxStack: 1 },
  { id: 'bed_floral', th: 'เตียงลายดอกไม้', en: 'Floral Bed', price: 2800, sheetPrice: 1250, maxStack: 1 },
  { id: 'bed_pink', th: 'เตียงสีชมพู', en: 'Pink Bed', price: 3200, sheetPrice: 1400, maxStack: 1 },
  { id: 'sofa_green', th: 'โซฟาสีเขียว', en: 'Green Sofa', price: 3600, sheetPrice: 1500, maxStack: 1 },
  { id: 'fence_rail', th: 'รั้วราวไม้', en: 'Rail Fence', price: 150, sheetPrice: 80, maxStack: 99 },
  { id: 'fence_picket', th: 'รั้วไม้ระแนง', en: 'Picket Fence', price: 200, sheetPrice: 100, maxStack: 99 },
  { id: 'fence_plank_vine', th: 'รั้วไม้กระดานไม้เลื้อย', en: 'Vine Plank Fence', price: 300, sheetPrice: 150, maxStack: 99 },
  { id: 'fence_vine_lattice', th: 'รั้วระแนงไม้เลื้อย', en: 'Vine Lattice Fence', price: 350, sheetPrice: 180, maxStack: 99 },
  { id: 'fence_white_picket', th: 'รั้วระแนงสีขาว', en: 'White Picket Fence', price: 400, sheetPrice: 200, maxStack: 99 },
  { id: 'fence_rustic_flower', th: 'รั้วดอกไม้บ้านไร่', en: 'Rustic Flower Fence', price: 400, sheetPrice: 200, maxStack: 99 },
  { id: 'fence_hedge', th: 'รั้วพุ่มไม้', en: 'Hedge Fence', price: 450, sheetPrice: 220, maxStack: 99 },
  { id: 'fence_stone_wall', th: 'กำแพงหิน', en: 'Stone Wall', price: 450, sheetPrice: 230, maxStack: 99 },
  { id: 'fence_iron_stone', th: 'รั้วเหล็กกับหิน', en: 'Iron and Stone Fence', price: 750, sheetPrice: 380, maxStack: 99 },
];

export interface CoinDecorationRow {
  readonly id: string;
  readonly th: string;
  readonly en: string;
  readonly description: string;
  readonly enDescription: string;
  /** Indoor decorations use the furniture art folder, outdoor ones the outdoor folder. */
  readonly indoor: boolean;
}

export const COIN_DECORATION_TABLE: readonly CoinDecorationRow[] = [
  { id: 'coin_fence_flower', th: 'รั้วดอกไม้', en: 'Flower Fence', description: 'รั้วไม้ที่มีดอกไม้เลื้อยพันสวยงาม', enDescription: 'A wooden fence twined with flowers.', indoor: false },
  { id: 'coin_garden_lamp', th: 'โคมไฟสวน', en: 'Garden Lamp', description: 'โคมไฟส่องทางเดินในสวนยามค่ำ', enDescription: 'Lights your garden paths at night.', indoor: false },
  { id: 'coin_bench', th: 'ม้านั่งไม้', en: 'Wooden Bench', description: 'ม้านั่งสำหรับพักเหนื่อยในสวน', enDescription: 'A bench for a rest in the garden.', indoor: false },
  { id: 'coin_flower_box', th: 'กระบะดอกไม้', en: 'Flower Box', description: 'กระบะไม้ปลูกดอกไม้หลากสี', enDescription: 'A wooden box full of bright flowers.', indoor: false },
  { id: 'coin_vine_arch', th: 'ซุ้มไม้เลื้อย', en: 'Vine Arch', description: 'ซุ้มโค้งที่มีไม้เลื้อยปกคลุม', enDescription: 'An arch covered in climbing vines.', indoor: false },
  { id: 'coin_wood_sign', th: 'ป้ายไม้', en: 'Wooden Sign', description: 'ป้ายไม้บอกทางหน้าฟาร์ม', enDescription: 'A wooden sign for the farm gate.', indoor: false },
  { id: 'coin_flower_pot', th: 'กระถางดอกไม้', en: 'Flower Pot', description: 'กระถางดินเผาปลูกดอกไม้', enDescription: 'A clay pot of flowers.', indoor: false },
  { id: 'coin_flower_fountain', th: 'น้ำพุดอกไม้', en: 'Flower Fountain', description: 'น้ำพุหินล้อมรอบด้วยดอกไม้', enDescription: 'A stone fountain ringed with flowers.', indoor: false },
  { id: 'coin_pinwheel', th: 'กังหันลมกระดาษ', en: 'Pinwheel', description: 'กังหันหลากสีที่หมุนตามลม', enDescription: 'A colourful pinwheel that spins in the breeze.', indoor: false },
  { id: 'coin_stone_path', th: 'ทางเดินหิน', en: 'Stone Path', description: 'แผ่นหินปูทางเดินในสวน', enDescription: 'Flagstones for a garden path.', indoor: false },
  { id: 'coin_round_bush', th: 'พุ่มไม้กลม', en: 'Round Bush', description: 'พุ่มไม้ตัดแต่งเป็นทรงกลม', enDescription: 'A bush clipped into a ball.', indoor: false },
  { id: 'coin_potted_tree', th: 'ต้นไม้กระถาง', en: 'Potted Tree', description: 'ต้นไม้เล็กในกระถางใบใหญ่', enDescription: 'A small tree in a big pot.', indoor: false },
  { id: 'coin_hanging_lantern', th: 'โคมแขวน', en: 'Hanging Lantern', description: 'โคมไฟแขวนให้แสงอบอุ่น', enDescription: 'A hanging lantern with a warm glow.', indoor: false },
  { id: 'coin_fence_hedge', th: 'รั้วพุ่มไม้ตัดแต่ง', en: 'Trimmed Hedge', description: 'แนวพุ่มไม้ตัดเรียบเป็นรั้ว', enDescription: 'A neatly trimmed hedge row.', indoor: false },
  { id: 'coin_rose_arch', th: 'ซุ้มกุหลาบ', en: 'Rose Arch', description: 'ซุ้มโค้งที่มีกุหลาบบานสะพรั่ง', enDescription: 'An arch in full rose bloom.', indoor: false },
  { id: 'coin_scarecrow', th: 'หุ่นไล่กา', en: 'Scarecrow', description: 'หุ่นไล่กาใจดีเฝ้าแปลงผัก', enDescription: 'A kindly scarecrow to watch over the fields.', indoor: false },
  { id: 'coin_bookshelf', th: 'ชั้นหนังสือ', en: 'Bookshelf', description: 'ชั้นวางหนังสือไม้สำหรับในบ้าน', enDescription: 'A wooden bookshelf for your home.', indoor: true },
  { id: 'coin_storage_cabinet', th: 'ตู้เก็บของ', en: 'Storage Cabinet', description: 'ตู้ไม้สำหรับเก็บของจุกจิก', enDescription: 'A wooden cabinet for odds and ends.', indoor: true },
  { id: 'coin_cute_rug', th: 'พรมน่ารัก', en: 'Cute Rug', description: 'พรมลายน่ารักปูพื้นบ้าน', enDescription: 'A rug with a cheerful pattern.', indoor: true },
  { id: 'coin_round_rug', th: 'พรมกลม', en: 'Round Rug', description: 'พรมทรงกลมนุ่มเท้า', enDescription: 'A soft round rug.', indoor: true },
  { id: 'coin_kitchen_cabinet', th: 'ตู้ครัว', en: 'Kitchen Cabinet', description: 'ตู้ครัวไม้สำหรับเก็บถ้วยชาม', enDescription: 'A kitchen cabinet for cups and bowls.', indoor: true },
  { id: 'coin_fireplace', th: 'เตาผิง', en: 'Fireplace', description: 'เตาผิงอุ่น ๆ สำหรับคืนฤดูหนาว', enDescription: 'A warm fireplace for winter nights.', indoor: true },
];

/** Items whose only use is to be placed (they live in the furniture box, never the bag), besides the families above. */
export const PLACED_ITEM_IDS: readonly string[] = [
  'crafting_table',
  'furnace',
  'wooden_chest',
  'shell_lantern',
  'starfish_lamp',
  'house_bed',
  'house_tv',
  'house_fridge',
  'halloween_smiling_pumpkin_lantern',
  'halloween_pumpkin_haystack',
  'halloween_little_ghost_lantern',
  'halloween_arch',
  'halloween_pumpkin_lamp_post',
  'halloween_pumpkin_fence',
  'halloween_pumpkin_scarecrow',
  'halloween_little_ghost_sofa',
  'halloween_pumpkin_bed',
  'halloween_magic_bookshelf',
  'halloween_dining_table',
  'halloween_pumpkin_bedside_lamp',
  'halloween_spirit_tree',
  'halloween_pumpkin_fountain',
  'halloween_magic_gazebo',
  'xmas_gift_pile',
  'xmas_snowman',
  'xmas_little_tree',
];

/** Items that unlock a house theme instead of being placed. */
export const HOUSE_THEME_UNLOCK_ITEMS: Readonly<Record<string, string>> = { halloween_ghost_house: 'halloween' };
