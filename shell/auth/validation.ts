// Input limits of the sign-in forms.

import type { Text } from '../../common/text';
import { AUTH_TEXTS } from './messages';

export const EMAIL_MAX = 120;
export const PASSWORD_MIN = 6;
export const PASSWORD_MAX = 72;
const EMAIL_PATTERN = /^\S+@\S+\.\S+$/;

export const isEmail = (email: string): boolean => email.length <= EMAIL_MAX && EMAIL_PATTERN.test(email);

export const checkEmail = (email: string): Text | null => (isEmail(email) ? null : AUTH_TEXTS.invalidEmail);

export function checkPassword(password: string): Text | null {
  if (password.length < PASSWORD_MIN) return AUTH_TEXTS.shortPassword;
  if (password.length > PASSWORD_MAX) return AUTH_TEXTS.passwordTooLong;
  return null;
}
