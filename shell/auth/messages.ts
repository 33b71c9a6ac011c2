// Every text the sign-in operations show, in Thai and English, and the rules that pick one for a failure.

import { text, type Text } from '../../common/text';

export const AUTH_TEXTS = {
  invalidEmail: text('กรุณากรอกอีเมลให้ถูกต้อง', 'Enter a valid email address.'),
  shortPassword: text('รหัสผ่านต้องมีอย่างน้อย 6 ตัวอักษร', 'Password must be at least 6 characters.'),
  passwordTooLong: text('รหัสผ่านต้องยาวไม่เกิน 72 ตัวอักษร', 'Password must be at most 72 characters.'),
  passwordsDiffer: text('รหัสผ่านทั้งสองช่องไม่ตรงกัน', 'Passwords do not match.'),
  linkNeedsEmail: text('กรอกอีเมลก่อน แล้วกด "ลืมรหัสผ่าน?" อีกครั้ง', 'Enter your email, then choose Forgot password again.'),
  noAccountForEmail: text('ยังไม่มีบัญชีที่ใช้อีเมลนี้', 'No account uses this email.'),
  continueInBrowser: text('ดำเนินการเข้าสู่ระบบต่อในเบราว์เซอร์ แล้วกลับมาที่เกม', 'Continue signing in in your browser, then come back to the game.'),
  signInTimedOut: text('หมดเวลาเข้าสู่ระบบ กรุณาลองใหม่', 'Sign-in timed out. Please try again.'),
  guestLabel: text('ผู้เยี่ยมชม', 'Guest'),
  offlineGuestLabel: text('ผู้เยี่ยมชม (ออฟไลน์)', 'Guest (offline)'),
};

export const confirmationSent = (email: string): Text =>
  text(
    `ส่งอีเมลยืนยันไปที่ ${email} แล้ว เปิดลิงก์ในอีเมล จากนั้นกลับมาเข้าสู่ระบบได้เลย`,
    `We sent a confirmation email to ${email}. Open the link, then return to sign in.`,
  );

export const signInLinkSent = (email: string): Text =>
  text(
    `ส่งลิงก์เข้าสู่ระบบไปที่ ${email} แล้ว เปิดลิงก์บนอุปกรณ์นี้ แล้วตั้งรหัสผ่านใหม่ได้ที่ ตั้งค่า ในเกม`,
    `We sent a sign-in link to ${email}. Open it on this device, then change your password in game Settings.`,
  );

/** Asked before a farm is started for a new guest while a member's session has ended on this device. */
export const lapsedMemberQuestion = (email: string): Text =>
  text(
    `การเข้าสู่ระบบของ ${email} หมดอายุแล้ว เข้าสู่ระบบอีกครั้งเพื่อกลับไปที่ฟาร์มเดิม หรือเล่นเป็นผู้เยี่ยมชมด้วยฟาร์มใหม่`,
    `The sign-in of ${email} has ended. Sign in again to return to your farm, or play as a guest on a new farm.`,
  );

export const LINK_FAILURES: Readonly<Record<string, Text>> = {
  expired: text('ลิงก์นี้หมดอายุหรือถูกใช้ไปแล้ว กรุณาขอลิงก์ใหม่', 'This link has expired or was already used. Please request a new one.'),
  replaced: text('มีการขอเข้าสู่ระบบใหม่หลังจากลิงก์นี้ กรุณาใช้ลิงก์ล่าสุด', 'A newer sign-in was requested after this link. Please use the latest one.'),
  denied: text('ยกเลิกการเข้าสู่ระบบแล้ว', 'Sign-in was cancelled.'),
  invalid: text('ลิงก์นี้ใช้กับแอปนี้ไม่ได้', 'This link cannot be used in this app.'),
  failed: text('เข้าสู่ระบบไม่สำเร็จ กรุณาลองใหม่', 'Sign-in did not complete. Please try again.'),
};

/** One row of the error table: the condition on the service's code and message, and the text. */
interface ErrorRule {
  codes: readonly string[];
  message?: RegExp;
  text: Text;
}

/** Checked in this order; the first row that matches wins. */
export const AUTH_ERROR_RULES: readonly ErrorRule[] = [
  { codes: ['invalid_credentials'], text: text('อีเมลหรือรหัสผ่านไม่ถูกต้อง', 'Incorrect email or password.') },
  { codes: ['email_not_confirmed'], text: text('กรุณายืนยันอีเมลก่อน (ตรวจสอบกล่องจดหมายของคุณ)', 'Please confirm your email first. Check your inbox.') },
  {
    codes: ['user_already_exists', 'email_exists'],
    message: /already (been )?registered/i,
    text: text('อีเมลนี้มีบัญชีอยู่แล้ว กรุณาเข้าสู่ระบบแทน', 'This email already has an account. Please sign in.'),
  },
  { codes: ['weak_password'], text: text('รหัสผ่านง่ายเกินไป ใช้อย่างน้อย 6 ตัวอักษร', 'Password is too weak. Use at least 6 characters.') },
  {
    codes: ['over_email_send_rate_limit'],
    message: /rate limit/i,
    text: text('ส่งอีเมลบ่อยเกินไป กรุณารอสักครู่แล้วลองใหม่', 'Too many emails sent. Please wait and try again.'),
  },
  { codes: ['email_address_invalid'], message: /invalid.*email/i, text: text('รูปแบบอีเมลไม่ถูกต้อง', 'Invalid email address.') },
  { codes: ['signup_disabled'], message: /signups? not allowed/i, text: text('ขณะนี้ยังไม่เปิดให้สมัครสมาชิก', 'Registration is currently unavailable.') },
  { codes: ['anonymous_provider_disabled'], text: text('ขณะนี้ยังไม่เปิดให้เข้าแบบผู้เยี่ยมชม', 'Guest access is currently unavailable.') },
  { codes: [], message: /failed to fetch|network/i, text: text('เชื่อมต่อเซิร์ฟเวอร์ไม่ได้ กรุณาตรวจสอบอินเทอร์เน็ต', 'Cannot connect to the server. Check your internet connection.') },
];

export const GENERIC_AUTH_ERROR = text('เกิดข้อผิดพลาด กรุณาลองใหม่อีกครั้ง', 'Something went wrong. Please try again.');

function codeAndMessage(error: unknown): { code: string; message: string } {
  if (typeof error === 'string') return { code: '', message: error };
  if (typeof error === 'object' && error !== null) {
    const record = error as { code?: unknown; message?: unknown };
    return { code: typeof record.code === 'string' ? record.code : '', message: typeof record.message === 'string' ? record.message : '' };
  }
  return { code: '', message: '' };
}

/** The text of an authentication failure. */
export function authErrorText(error: unknown): Text {
  const { code, message } = codeAndMessage(error);
  for (const rule of AUTH_ERROR_RULES) {
    if ((code && rule.codes.includes(code)) || (rule.message && rule.message.test(message))) return rule.text;
  }
  return GENERIC_AUTH_ERROR;
}

/** The text of a provider sign-in failure, or null when it must not be shown (a newer attempt replaced it). */
export function providerFailureText(error: unknown): Text | null {
  const { message } = codeAndMessage(error);
  const word = message.split(':')[0]!.trim();
  if (word === 'cancelled' || word === 'busy') return null;
  if (word === 'timeout') return AUTH_TEXTS.signInTimedOut;
  return LINK_FAILURES[message.trim()] ?? authErrorText(error);
}
