// The mine's player-facing words, Thai and English.
import { text, type Text } from '../../common/text';

export const MINE_TEXTS = {
  holdPickaxe: text('ถือพลั่วขุดแร่ไว้ในมือเพื่อทุบหินก้อนนี้', 'Hold a pickaxe to break this rock.'),
  pickaxeBroken: text('พลั่วขุดแร่อันนั้นพังแล้ว', 'That pickaxe is broken.'),
  bagFull: text('กระเป๋าเต็มแล้ว', 'Your bag is full.'),
  tired: text('เหนื่อยเกินกว่าจะใช้พลั่วขุดแร่แล้ว', 'You are too tired to use the pickaxe.'),
  pickaxeBroke: text('พลั่วขุดแร่ของคุณพังแล้ว!', 'Your pickaxe broke!'),
  rockBroken: text('ทุบหินแตกแล้ว', 'Rock broken.'),
  stairsAppeared: text('ทางลงเปิดออกใต้ซากหิน', 'A stairway appeared beneath the rubble.'),
  bottom: text('ปล่องเหมืองสุดแค่นี้ ข้างล่างไม่มีอะไรแล้ว', 'This is the bottom of the mine. There is nothing below.'),
  needPickaxeInBag: text('ต้องมีพลั่วขุดแร่อยู่ในกระเป๋า', 'You need a pickaxe in your bag.'),
  cannotBreak: text('ตอนนี้ทุบหินก้อนนี้ไม่ได้', 'You cannot break this rock right now.'),
  notReached: text('คุณยังไม่ได้เปิดทางลงชั้นนั้น', 'You have not unlocked that floor yet.'),
  resetUnpaid: text('ยังไม่ได้จ่ายค่ารีเซ็ตเหมือง ลองใหม่อีกครั้ง', 'The mine reset fee was not paid. Try again.'),
  cannotEnter: text('ลงเหมืองไม่ได้ในตอนนี้', 'You cannot enter the mine right now.'),
  changed: text('เหมืองเปลี่ยนไปแล้ว ชั้นนี้เป็นชั้นใหม่', 'The mine has changed. This floor is new.'),
  shut: text('ปล่องเหมืองปิดอยู่ ไปคุยกับผู้ดูแลเหมืองก่อน', 'The mine shaft is closed. Talk to the Mine Keeper first.'),

  oreBox: text('กล่องแร่เก่า', 'Old Ore Box'),
  oreBoxLine: text('มีคนทิ้งสิ่งนี้ไว้นานมาแล้ว', 'Someone left this here long ago.'),
  oreBoxEmpty: text('ข้างในว่างเปล่า', 'It is empty inside.'),
  oreBoxOpened: text('กล่องแร่นี้ถูกเปิดไปแล้ว', 'This ore box has already been opened.'),

  lift: text('ลิฟต์เหมือง', 'Mine Elevator'),
  liftLine: (n: number) => text(`รอกส่งเสียงเอี๊ยดอยู่เหนือหัว ตอนนี้คุณอยู่ชั้น ${n}`, `The pulley creaks overhead. You are on floor ${n}.`),
  liftUp: (n: number) => text(`ขึ้นไปชั้น ${n}`, `Go up to floor ${n}`),
  liftSurface: text('ขึ้นไปข้างนอกเลย', 'Return to the surface'),
  liftStay: text('อยู่ข้างล่างต่อ', 'Stay down here'),

  reached: (n: number) => text(`คุณลงไปถึงชั้น ${n} แล้วในรอบนี้.`, `You reached floor ${n} this cycle.`),
  watchOut: text('ระวังความืดด้วยนะ', 'Watch out for the dark.'),
  enter: text('เข้าเหมือง', 'Enter mine'),
  reset: text('รีเซ็ตเหมือง', 'Reset mine'),
  info: text('ข้อมูลเหมือง', 'About the mine'),
  chat: text('คุยเล่น', 'Chat'),
  gift: text('ให้ของขวัญ', 'Give a gift'),
  goodbye: text('ลาก่อน', 'Goodbye'),
  whichFloor: text('จะให้ส่งลงชั้นไหนดี?', 'Which floor should I send you to?'),
  topFloor: text('ชั้นบนสุด (ชั้น 1)', 'Top floor (floor 1)'),
  floor: (n: number) => text(`ชั้น ${n}`, `Floor ${n}`),
  notYet: text('ยังก่อน', 'Not yet'),
  thanks: text('ขอบคุณ', 'Thanks'),

  infoCycle: (id: number) => text(`รอบที่ ${id}`, `Cycle ${id}`),
  infoDeepestCycle: (n: number) => text(`ลึกสุดในรอบนี้: ${n > 0 ? `ชั้น ${n}` : 'ยังไม่ได้ลง'}`, `Deepest this cycle: ${n > 0 ? `floor ${n}` : 'not entered yet'}`),
  infoDeepestEver: (n: number) => text(`ลึกสุดตลอดกาล: ${n > 0 ? `ชั้น ${n}` : 'ยังไม่มี'}`, `Deepest ever: ${n > 0 ? `floor ${n}` : 'none yet'}`),
  infoEntrances: (floors: readonly number[]) => text(`ทางเข้าที่เปิดแล้ว: ${floors.map((f) => `ชั้น ${f}`).join(', ')}`, `Unlocked entrances: ${floors.map((f) => `floor ${f}`).join(', ')}`),
  infoReset: (days: number) =>
    days <= 0 ? text('คืนนี้เหมืองจะเปลี่ยนอีกครั้ง', 'The mine will change again tonight.') : text(`เหมืองจะรีเซ็ตในอีก ${days} วัน`, `The mine resets in ${days} days.`),

  resetLines: (cost: number): Text[] => [
    text('ฉันให้พวกหนุ่ม ๆ ถล่มทั้งเหมืองแล้วขุดใหม่ได้นะ', 'I can have the crew collapse the mine and dig it out again.'),
    text('ทุกชั้นจะถูกสร้างใหม่: หินและแร่กลับมา สมบัติก็ด้วย ส่วนทางลงจะถูกฝังอีกครั้ง', 'Every floor will be rebuilt: rocks, ore and treasure return, and the stairways are buried again.'),
    text('ของที่ขนออกมาแล้วยังเป็นของเธอ แต่ความคืบหน้าปัจจุบันและชั้นที่เปิดไว้จะหายไป', 'You keep what you carried out, but current progress and unlocked floors are lost.'),
    text(`ค่าใช้จ่าย ${cost} G แล้วเริ่มนับเจ็ดวันใหม่`, `It costs ${cost} G and starts a new seven-day cycle.`),
  ],
  confirm: (cost: number) => text(`ยืนยัน (${cost} G)`, `Confirm (${cost} G)`),
  cancel: text('ยกเลิก', 'Cancel'),
  needGold: (cost: number) => text(`ต้องใช้ ${cost} G`, `You need ${cost} G.`),
  cannotReset: text('รีเซ็ตเหมืองไม่ได้ในตอนนี้', 'The mine cannot be reset right now.'),
  resetDone: text('เรียบร้อย พรุ่งนี้กลับมา เธอจะจำที่นี่ไม่ได้เลย', 'All set. Come back tomorrow. You will hardly recognize this place.'),

  teach: [
    text('จะลงเหมืองเหรอ? ข้างล่างมีหินกับแร่เต็มไปหมด แต่ต้องมีพลั่วขุดแร่ก่อนนะ', 'Heading down? The floors are full of rock and ore, but you need a pickaxe first.'),
    text('เอาไม้สิบท่อนกับหินห้าก้อนไปที่โต๊ะคราฟต์ แล้วทำพลั่วขุดแร่ของตัวเองซะ', 'Take ten wood and five stone to a crafting table and make a pickaxe of your own.'),
  ],
  recipeLearned: text('เรียนรู้สูตรใหม่: พลั่วขุดแร่พื้นฐาน (ไม้ ×10, หิน ×5)', 'New recipe learned: Basic Pickaxe (Wood ×10, Stone ×5)'),
  waiting: text('ทำพลั่วขุดแร่เสร็จแล้วค่อยกลับมาหาฉันนะ', 'Come back to me once you have made that pickaxe.'),
  ready: text('พลั่วสวยดีนี่ ทุบหินให้แตก แล้วบันไดลงจะโผล่ออกมาเอง', 'A fine pickaxe. Break the rocks and the stairs down will show themselves.'),
  openHotbar: text('เหมืองเปิดแล้ว ใส่พลั่วขุดแร่ไว้ในแถบเครื่องมือเพื่อใช้งาน', 'The mine is open. Put your pickaxe on the hotbar to use it.'),
  openTalk: text('เหมืองเปิดแล้ว คุยกับผู้ดูแลเหมืองอีกครั้งเพื่อลงไป', 'The mine is open. Talk to the Mine Keeper again to go down.'),
};
