// Every text the title screen shows, in Thai and English. The sign-in failures come from shell/auth/messages.

import { text } from '../../common/text';

export const GAME_VERSION = '1.0.9';

export const TITLE_TEXTS = {
  version: text('เวอร์ชัน', 'Version'),
  checking: text('กำลังตรวจสอบบัญชี…', 'Checking your account…'),
  logoAlt: text('Quillowmeade สวนแสนสุข', 'Quillowmeade สวนแสนสุข'),
  tagline: text('เริ่มต้นชีวิตใหม่ ในหมู่บ้านแห่งดอกไม้', 'Begin a new life in the flower village'),
  signIn: text('เข้าสู่ระบบ', 'Sign in'),
  createAccount: text('สมัครสมาชิก', 'Create account'),
  playAsGuest: text('เข้าแบบผู้เยี่ยมชม', 'Play as guest'),
  entering: text('กำลังเข้า…', 'Entering…'),
  offlineMode: text('โหมดออฟไลน์: ยังไม่ได้เชื่อมต่อเซิร์ฟเวอร์ เข้าเล่นได้แบบผู้เยี่ยมชมเท่านั้น', 'Offline mode: the server is unavailable. Guest play only.'),
  enterGame: text('เข้าสู่เกม', 'Enter game'),
  staffEntering: text('เกมปิดอยู่สำหรับผู้เล่น · คุณเข้าได้เพราะเป็นทีมงาน', 'The game is closed to players · you can enter as staff'),
  staff: text('ทีมงาน', 'Staff'),
  staffSignIn: text('เข้าสู่ระบบสำหรับทีมงาน', 'Staff sign in'),
  // closed board
  closedMaintenance: text('ปิดปรับปรุงชั่วคราว', 'Under maintenance'),
  closedComingSoon: text('เตรียมเปิดให้บริการเร็วๆ นี้', 'Opening soon'),
  closedOther: text('ปิดให้บริการชั่วคราว', 'Temporarily closed'),
  closedMaintenanceMessage: text('ทีมงานกำลังปรับปรุงระบบ ขออภัยในความไม่สะดวก', 'We are improving the game. Sorry for the inconvenience.'),
  closedComingSoonMessage: text('ขอบคุณที่รอคอย แล้วพบกันในหมู่บ้านแห่งดอกไม้', 'Thank you for waiting. See you in the flower village.'),
  closedOtherMessage: text('ขออภัยในความไม่สะดวก', 'Sorry for the inconvenience.'),
  opensAgain: text('เปิดอีกครั้ง', 'Opens again'),
  thailandTime: text(' น.', ' (Thailand time)'),
  // right column
  settings: text('ตั้งค่า', 'Settings'),
  news: text('ประกาศ', 'News'),
  language: text('ภาษา', 'Language'),
  launcher: text('ตัวเปิดเกม', 'Launcher'),
  // account card and leaving
  server: text('ประเทศไทย', 'Thailand'),
  linkEmailHint: text('ผูกอีเมลได้ที่ ตั้งค่า ในเกม เพื่อเก็บฟาร์มไว้ถาวร', 'Link an email in Settings to keep your farm permanently.'),
  leaveGame: text('ออกเกม', 'Leave game'),
  close: text('ปิด', 'Close'),
  // news panel
  newsFooter: text('ข้อมูลตัวอย่าง — จะดึงจากเซิร์ฟเวอร์ในภายหลัง', 'Sample news — live updates will be available later.'),
  // settings panel
  account: text('บัญชี', 'Account'),
  notSignedIn: text('ยังไม่ได้เข้าสู่ระบบ', 'Not signed in'),
  serverLabel: text('เซิร์ฟเวอร์', 'Server'),
  serverName: text('ประเทศไทย - 01', 'Thailand - 01'),
  serverOffline: text('ออฟไลน์ (เล่นในเบราว์เซอร์นี้)', 'Offline (this browser)'),
  music: text('เพลงประกอบ', 'Music'),
  on: text('เปิด', 'On'),
  off: text('ปิด', 'Off'),
  moreInGame: text(
    'การตั้งค่าของเกม (ปุ่มควบคุม ลูกศรนำทาง การผูกอีเมล เปลี่ยนชื่อ) อยู่ที่ปุ่มตั้งค่าในเกม',
    'More options (controls, navigation, account linking and name changes) are in the in-game Settings.',
  ),
  // leave panels
  leaveGuestIntro: text('คุณกำลังเล่นแบบผู้เยี่ยมชม บัญชีนี้ไม่มีอีเมลและรหัสผ่าน', 'You are playing as a guest. This account has no email or password.'),
  leaveGuestWarning: text(
    'ถ้าออกตอนนี้ จะกลับเข้าบัญชีนี้ไม่ได้อีก และฟาร์มของผู้เยี่ยมชมคนนี้จะหายไป',
    'If you leave now, you cannot return to this guest account or its farm.',
  ),
  leaveGuestHint: text(
    'ถ้าอยากเก็บฟาร์มไว้: กดยกเลิก เข้าเกม แล้วผูกอีเมลที่ ตั้งค่า → บัญชี ก่อน',
    'To keep your farm, cancel, enter the game, then link an email in Settings → Account.',
  ),
  cancel: text('ยกเลิก', 'Cancel'),
  leaveAndAbandon: text('ออก และทิ้งฟาร์มนี้', 'Leave and abandon this farm'),
  leaveOffline: text(
    'ออกจากโหมดผู้เยี่ยมชมแบบออฟไลน์? ฟาร์มในเบราว์เซอร์นี้จะยังอยู่ และกลับเข้ามาเล่นต่อได้',
    'Leave offline guest mode? Your farm will remain in this browser so you can return later.',
  ),
  exitQuestion: text('ปิดแอปตอนนี้ไหม? คุณยังอยู่ในระบบ และกลับมาเล่นต่อได้ทุกเมื่อ', 'Close the app now? You stay signed in and can come back any time.'),
  // the sign-in and create-account forms
  email: text('อีเมล', 'Email'),
  password: text('รหัสผ่าน', 'Password'),
  confirmPassword: text('ยืนยันรหัสผ่าน', 'Confirm password'),
  rememberMe: text('จดจำการเข้าสู่ระบบ', 'Remember me'),
  forgotPassword: text('ลืมรหัสผ่าน?', 'Forgot password?'),
  back: text('กลับ', 'Back'),
  or: text('หรือ', 'or'),
  continueWithGoogle: text('เข้าสู่ระบบด้วย Google', 'Continue with Google'),
  continueWithFacebook: text('เข้าสู่ระบบด้วย Facebook', 'Continue with Facebook'),
  haveAccount: text('มีบัญชีแล้ว? เข้าสู่ระบบ', 'Already have an account? Sign in'),
  noAccount: text('ยังไม่มีบัญชี? สมัครสมาชิก', 'No account yet? Create one'),
  // a member whose session ended on this device
  lapsedTitle: text('การเข้าสู่ระบบหมดอายุ', 'Your sign-in has ended'),
  signInAgain: text('เข้าสู่ระบบอีกครั้ง', 'Sign in again'),
  newGuestFarm: text('เล่นเป็นผู้เยี่ยมชม (ฟาร์มใหม่)', 'Play as guest (new farm)'),
};
