// The account panel's failure lines, checked in order: the service's code first, then its message.
import { isRecord } from '../../common/container';

export const ACCOUNT_ERRORS = {
  exists: 'อีเมลนี้มีบัญชีอยู่แล้ว กรุณาเข้าสู่ระบบแทน',
  rateLimited: 'ส่งอีเมลบ่อยเกินไป กรุณารอสักครู่แล้วลองใหม่',
  credentials: 'อีเมลหรือรหัสผ่านไม่ถูกต้อง',
  notConfirmed: 'กรุณายืนยันอีเมลก่อน (ตรวจสอบกล่องจดหมายของคุณ)',
  weakPassword: 'กรุณาตั้งรหัสผ่านที่เดายากกว่านี้',
  noAccount: 'ยังไม่มีบัญชีที่ใช้อีเมลนี้',
  badEmail: 'รูปแบบอีเมลไม่ถูกต้อง',
  generic: 'เกิดข้อผิดพลาด กรุณาลองใหม่อีกครั้ง',
  noBackend: 'ยังไม่ได้ตั้งค่าการบันทึกออนไลน์',
};

export const MIN_PASSWORD = 6;
export const shortPasswordText = (): string => 'ใช้อย่างน้อย ' + MIN_PASSWORD + ' ตัวอักษร';

const RULES: ReadonlyArray<{ codes: string[]; message?: RegExp; text: string | null }> = [
  { codes: ['email_exists'], message: /already (been )?registered/i, text: ACCOUNT_ERRORS.exists },
  { codes: ['over_email_send_rate_limit'], message: /rate limit/i, text: ACCOUNT_ERRORS.rateLimited },
  { codes: ['invalid_credentials'], text: ACCOUNT_ERRORS.credentials },
  { codes: ['email_not_confirmed'], text: ACCOUNT_ERRORS.notConfirmed },
  // the service explains what a stronger password needs
  { codes: ['weak_password'], text: null },
  { codes: ['otp_disabled'], message: /signups not allowed/i, text: ACCOUNT_ERRORS.noAccount },
  { codes: ['email_address_invalid'], message: /invalid.*email/i, text: ACCOUNT_ERRORS.badEmail },
];

/** The line shown for a failed account operation. */
export function accountErrorText(error: unknown): string {
  const code = isRecord(error) && typeof error.code === 'string' ? error.code : '';
  const message = typeof error === 'string' ? error : isRecord(error) && typeof error.message === 'string' ? error.message : '';
  for (const rule of RULES) {
    if ((code && rule.codes.includes(code)) || rule.message?.test(message)) {
      if (rule.text !== null) return rule.text;
      return message || ACCOUNT_ERRORS.weakPassword;
    }
  }
  return message || ACCOUNT_ERRORS.generic;
}
