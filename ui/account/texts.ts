// The account card's, the account panel's and the account reminder's words.
import { text, type Text } from '../../common/text';

export const ACCOUNT_TEXTS = {
  playerName: text('ชื่อผู้เล่น', 'Player name'),
  linkedEmail: text('อีเมลที่ผูกไว้', 'Linked email'),
  account: text('สถานะบัญชี', 'Account'),
  guest: text('ผู้เยี่ยมชม (ยังไม่ได้ผูกอีเมล)', 'Guest (no email linked)'),
  connecting: text('กำลังเชื่อมต่อ…', 'Connecting…'),
  offline: text('ออฟไลน์', 'Offline'),
  manage: text('จัดการบัญชี', 'Manage account'),
  unavailable: text('เกมรุ่นนี้ยังไม่ได้ตั้งค่าการบันทึกออนไลน์', 'Online saving is not configured in this build.'),
  guestIntro: text(
    'คุณกำลังเล่นแบบผู้เยี่ยมชม ฟาร์มอยู่ในเบราว์เซอร์นี้เท่านั้น ผูกอีเมลเพื่อเก็บฟาร์มไว้และเล่นบนอุปกรณ์อื่นได้',
    'You are playing as a guest. This farm is saved only in this browser. Link an email to keep it and play on another device.',
  ),
  email: text('อีเมล', 'Email'),
  password: text('รหัสผ่าน', 'Password'),
  saveProgress: text('บันทึกความคืบหน้า', 'Save progress'),
  haveAccount: text('มีบัญชีอยู่แล้ว? เข้าสู่ระบบ', 'Already have an account? Sign in'),
  almostDone: text('เกือบเสร็จแล้ว: เปิดลิงก์ยืนยันที่ส่งไปที่', 'Almost done: open the confirmation link sent to'),
  confirmed: text('ยืนยันแล้ว', 'I confirmed'),
  stillWaiting: text('ยังรอการยืนยันอยู่ ลองดูในกล่องจดหมายและโฟลเดอร์สแปม', 'Still waiting for confirmation. Check your inbox and spam folder.'),
  resend: text('ส่งอีกครั้ง', 'Resend'),
  sentAgain: text('ส่งอีกครั้งแล้ว', 'Sent again.'),
  otherEmail: text('ใช้อีเมลอื่น', 'Use another email'),
  signInNote: text(
    'เมื่อเข้าสู่ระบบ เกมจะสลับไปฟาร์มของบัญชีนั้น ฟาร์มผู้เยี่ยมชมนี้จะไม่ตามไปด้วย',
    'Signing in switches to that account\'s farm. This guest farm will stay here.',
  ),
  signIn: text('เข้าสู่ระบบ', 'Sign in'),
  mailLink: text('ส่งลิงก์ทางอีเมล', 'Email sign-in link'),
  back: text('ย้อนกลับ', 'Back'),
  savedTo: text('ความคืบหน้าบันทึกไว้กับ', 'Progress saved to'),
  setPassword: text('ตั้งรหัสผ่าน', 'Set password'),
  passwordNote: text('ไม่บังคับ: ตั้งไว้เพื่อเข้าสู่ระบบด้วยรหัสผ่านแทนลิงก์ทางอีเมล', 'Optional: set a password to sign in without an email link.'),
  newPassword: text('รหัสผ่านใหม่', 'New password'),
  savePassword: text('บันทึกรหัสผ่าน', 'Save password'),
  passwordSaved: text('บันทึกรหัสผ่านแล้ว', 'Password saved.'),
  cancel: text('ยกเลิก', 'Cancel'),
  signOut: text('ออกจากระบบ', 'Sign out'),
  signOutAsk: text(
    'อุปกรณ์นี้จะกลับไปหน้าเข้าสู่ระบบ เข้าสู่ระบบอีกครั้งเมื่อไรก็ได้เพื่อกลับมาที่ฟาร์มของคุณ',
    'This device will return to the sign-in screen. Sign in again anytime to return to your farm.',
  ),
  footer: text('ฟาร์ม ไอเทม และทองของคุณจะถูกบันทึกออนไลน์ภายในไม่กี่วินาทีหลังมีการเปลี่ยนแปลง', 'Your farm, items, and gold are saved online within seconds of a change.'),
  reminderTitle: text('บันทึกฟาร์มของคุณไว้กับอีเมล', 'Save your farm with an email'),
  reminderBody: text(
    'ตอนนี้คุณเล่นแบบผู้มาเยือน ฟาร์มนี้ผูกอยู่กับเบราว์เซอร์เครื่องนี้เท่านั้น ถ้าเปลี่ยนเครื่องหรือล้างข้อมูลเบราว์เซอร์จะกลับมาเล่นฟาร์มนี้ไม่ได้ ผูกอีเมลไว้เพื่อเล่นต่อได้จากทุกเครื่อง',
    'You are playing as a guest. This farm is saved only in this browser. If you switch devices or clear browser data, you cannot return to it. Link an email to continue playing from any device.',
  ),
  later: text('ไว้ทีหลัง', 'Later'),
  linkEmail: text('ผูกอีเมล', 'Link email'),
  reminderWhere: text('ทำภายหลังได้ที่ ตั้งค่า → บันทึกความคืบหน้า', 'You can do this later in Settings → Save Progress.'),
};

export const confirmationSentTo = (email: string): Text => text(`ส่งอีเมลยืนยันไปที่ ${email} แล้ว`, `Confirmation email sent to ${email}.`);
export const signInLinkSentTo = (email: string): Text =>
  text(`ส่งลิงก์เข้าสู่ระบบไปที่ ${email} แล้ว เปิดลิงก์บนอุปกรณ์นี้ได้เลย`, `Sign-in link sent to ${email}. Open it on this device.`);
