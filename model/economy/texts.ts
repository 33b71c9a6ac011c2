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
