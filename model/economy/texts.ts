// The shop counters' and the market's words, in Thai and English.
import { format, text, type Text } from '../../common/text';

const names = (name: Text, values: Record<string, string | number>, th: string, en: string): Text =>
  text(format(th, { ...values, name: name.th }), format(en, { ...values, name: name.en }));

export const TRADE_TEXTS = {
  knownRecipe: text('คุณรู้สูตรนี้อยู่แล้ว', 'You already know this recipe.'),
  shortOfGold: text('ทองไม่พอ', 'Not enough gold.'),
  bagFull: text('กระเป๋าเต็มแล้ว', 'Your bag is full.'),
  notSold: text('ร้านนี้ไม่ได้ขายของชิ้นนี้', 'This shop does not sell that.'),
  bought: (name: Text, n: number): Text =>
    n > 1 ? names(name, { n }, 'ซื้อ{name} {n} ชิ้นแล้ว', 'Bought {n} {name}.') : names(name, {}, 'ซื้อ{name}แล้ว', 'Bought {name}.'),
  /** "Sold …" without the closing full stop, as the sell list shows it and the recovered line quotes it. */
  soldLine: (name: Text, n: number, gold: number): Text =>
    n > 1 ? names(name, { n, g: gold }, 'ขาย{name} {n} ชิ้น ได้ {g}g', 'Sold {n} {name} for {g}g') : names(name, { g: gold }, 'ขาย{name} ได้ {g}g', 'Sold {name} for {g}g'),
  recovered: (line: Text): Text =>
    text(`การขายก่อนหน้านี้สำเร็จแล้ว: ${line.th} ตรวจสอบกระเป๋าและเงินอีกครั้งก่อนขายต่อ`, `Your previous sale succeeded: ${line.en}. Check your bag and gold before selling again.`),
  priceChanged: (name: Text, n: number, now: number, before: number): Text =>
    names(name, { n, now, before },
      'ราคาตลาดเปลี่ยนไปแล้ว ยังไม่ได้ขาย — {name} {n} ชิ้น ตอนนี้ได้ {now}g (เดิมแสดง {before}g) กดขายอีกครั้งถ้ายังต้องการขาย',
      'Market price changed; nothing was sold. {n} {name} now pays {now}g (previously {before}g). Press Sell again to confirm.'),
  changed: text('กระเป๋าถูกอัปเดตจากอุปกรณ์อื่น โหลดข้อมูลล่าสุดแล้ว ลองขายอีกครั้ง', 'Your bag changed on another device. Latest data loaded; please try again.'),
  banned: text('บัญชีนี้ขายของไม่ได้ในขณะนี้', 'This account cannot sell items right now.'),
  unsellable: text('ของชิ้นนี้ขายไม่ได้', 'This item cannot be sold.'),
  misconfigured: text(
    'ระบบตลาดของเซิร์ฟเวอร์ยังไม่พร้อมใช้งาน จึงยังขายสินค้าไม่ได้ กรุณาแจ้งทีมงาน (ของและเงินของคุณไม่มีการเปลี่ยนแปลง)',
    'The server market is not ready, so selling is unavailable. Please contact the team. Your items and gold have not changed.',
  ),
  unavailable: text('ไม่สามารถขายสินค้าได้ชั่วคราว กรุณาตรวจสอบการเชื่อมต่อแล้วลองใหม่อีกครั้ง', 'Selling is temporarily unavailable. Check your connection and try again.'),
  failed: text('ขายไม่สำเร็จ ลองใหม่อีกครั้ง', 'Sale failed. Please try again.'),
  nothingToSell: text('ไม่มีของให้ขาย', 'Nothing to sell'),
};

/** The keepers at their counters: name, portrait, greeting (for a season's name) and the choice that opens the shop. */
export const KEEPERS = {
  general: {
    speaker: text('ลิลี่', 'Lily'),
    portrait: '/assets/ui/portraits/lily.png',
    greeting: (season: Text): Text =>
      text(`สวัสดีจ้า! เมล็ดของ ${season.th} มาครบแล้ว เลือกไปปลูกที่ฟาร์มได้เลยนะ~`, `Hello! All the ${season.en} seeds are here. Pick some for your farm!`),
    browse: text('ดูเมล็ดพันธุ์', 'Browse seeds'),
  },
  tools: {
    speaker: text('เมย์', 'May'),
    portrait: '/assets/ui/portraits/may.png',
    greeting: (): Text => text('ยินดีต้อนรับจ้า! มีของดี ๆ สำหรับฟาร์มและบ้านของเธอเลยนะ ลองดูได้เลย~', 'Welcome! I have lovely things for your farm and home. Take a look!'),
    browse: text('ดูสินค้า', 'Browse goods'),
  },
  fishing: {
    speaker: text('ลุงแซม', 'Uncle Sam'),
    portrait: '/assets/ui/portraits/fisherman.png',
    greeting: (): Text => text('มาตกปลากันไหมหลาน? อุปกรณ์ครบ ปลาที่ได้มาก็เอามาขายลุงได้นะ', 'Fancy some fishing? I have the gear, and I buy whatever you catch.'),
    browse: text('ดูอุปกรณ์ตกปลา', 'Browse fishing gear'),
  },
  ranch: {
    speaker: text('โอลิเวอร์', 'Oliver'),
    portrait: '/assets/ui/portraits/oliver.png',
    greeting: (): Text => text('สวัสดีครับ! หญ้าแห้งมัดใหม่เพิ่งมาถึง ไข่กับนมจากฟาร์มเธอ ผมก็รับซื้อนะ', 'Hi there! Fresh hay just came in, and I buy the eggs and milk from your farm.'),
    browse: text('ดูสินค้าในฟาร์ม', 'Browse the ranch shop'),
  },
  later: text('ไว้คราวหน้านะ', 'Maybe next time'),
} as const;

export const SHOP_TITLES = {
  general: text('ร้านเมล็ดพันธุ์ของลิลี่', "Lily's Seed Shop"),
  tools: text('ร้านของใช้ของเมย์', "May's General Store"),
  fishing: text('ร้านอุปกรณ์ตกปลาของลุงแซม', "Uncle Sam's Fishing Shop"),
  ranch: text('ฟาร์มของโอลิเวอร์', "Oliver's Farm"),
} as const;

export const SHOP_TEXTS = {
  buyTab: text('ซื้อ', 'Buy'),
  sellTab: text('ขาย', 'Sell'),
  buy: text('ซื้อ', 'Buy'),
  emptySeeds: (season: Text): Text => text(`ฤดู ${season.th} นี้ยังไม่มีเมล็ดหมวดนี้จ้า`, `No seeds in this category for ${season.en}.`),
  nextSeason: text('ฤดูหน้าแวะมาดูใหม่นะ', 'Check again next season!'),
  emptyMay: text('เมย์กำลังเตรียมของหมวดนี้อยู่จ้า แวะมาใหม่นะ', 'May is preparing this category. Come back soon!'),
  furnitureAnywhere: text('ระหว่างนี้ เฟอร์นิเจอร์ทุกชิ้นวางในฟาร์มได้เหมือนในบ้าน', 'All furniture can be placed outdoors or inside your home.'),
  furnitureResale: text('เฟอร์นิเจอร์ขายคืนได้ 20% ของราคาสำเร็จรูป', 'Furniture sells back for 20% of its ready-made price.'),
  known: text('รู้สูตรแล้ว', 'Learnt'),
  gold: text('ทองของคุณ', 'Your gold'),
  count: text('จำนวน', 'Count'),
};

export const MARKET_TEXTS = {
  title: text('ตลาดวันนี้', "Today's market"),
  buyingAt: text('รับซื้อ', 'Buying at'),
  soldToday: text('ขายผลผลิตวันนี้แล้ว', 'Produce sold today'),
  lowest: text('· ราคารับซื้อต่ำสุดแล้ว ขายต่อได้ไม่จำกัด', '· Lowest buying rate reached. You can keep selling without a limit.'),
  after: text('· อีก', '· After another'),
  dropsTo: (n: number): Text => text(`ราคารับซื้อจะเหลือ ${n}%`, `the buying rate drops to ${n}%`),
  resets: text('เริ่มนับใหม่เที่ยงคืน (เวลาไทย) · อีก', 'Resets at midnight (Thailand time) · in'),
  hours: (h: number, mm: string): Text => text(`${h} ชม. ${mm} นาที`, `${h} hr ${mm} min`),
  minutes: (m: number): Text => text(`${m} นาที`, `${m} min`),
  onDevice: text(' · นับในเครื่องนี้', ' · tracked on this device'),
  offline: text('ออฟไลน์อยู่: ขายสินค้าไม่ได้จนกว่าจะเชื่อมต่อเซิร์ฟเวอร์ได้', 'Offline: selling is unavailable until the server reconnects.'),
  misconfigured: text('ระบบตลาดของเซิร์ฟเวอร์ยังไม่พร้อม: ยังขายสินค้าไม่ได้', 'Server market is not ready: selling is unavailable.'),
  unresolved: text('การขายครั้งก่อนยังไม่ได้รับคำตอบ: กดขายอีกครั้งเพื่อตรวจสอบผล', 'The previous sale has not been confirmed. Press Sell again to check its result.'),
  help: text('ตลาดวันนี้คืออะไร', 'How does today’s market work?'),
  helpBody: text(
    'ผลผลิตจากฟาร์ม (พืชผัก ดอกไม้ ไข่ นม และอาหารที่ทำจากของเหล่านี้) ขายเข้าตลาดเดียวกัน ยิ่งขายมากในวันเดียว ราคารับซื้อส่วนที่เกินยิ่งลดลง ของที่ขายไปแล้วไม่ถูกปรับราคาย้อนหลัง',
    'Farm produce (crops, flowers, eggs, milk and dishes made from them) shares one market. Selling more in a day lowers the rate for later sales. Previous sales keep their original price.',
  ),
  andAbove: text('g ขึ้นไป', 'g and above'),
  helpFoot: text(
    'นับตามวันจริง ไม่ใช่วันในฟาร์ม การนอนไม่ทำให้เริ่มนับใหม่ · ปลา แร่ ไม้ และของรางวัลต่าง ๆ ไม่เกี่ยวกับตลาดนี้',
    'The market uses real days, not farm days. Sleeping does not reset it. Fish, ore, wood and rewards are outside this market.',
  ),
};
