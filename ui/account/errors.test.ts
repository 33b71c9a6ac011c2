import { describe, expect, it } from 'vitest';
import { ACCOUNT_ERRORS, accountErrorText } from './errors';

describe('accountErrorText', () => {
  it.each([
    [{ code: 'email_exists', message: 'x' }, ACCOUNT_ERRORS.exists],
    [{ code: '', message: 'A user with this email address has already been registered' }, ACCOUNT_ERRORS.exists],
    [{ code: 'over_email_send_rate_limit', message: '' }, ACCOUNT_ERRORS.rateLimited],
    [{ message: 'Email rate limit exceeded' }, ACCOUNT_ERRORS.rateLimited],
    [{ code: 'invalid_credentials', message: 'Invalid login credentials' }, ACCOUNT_ERRORS.credentials],
    [{ code: 'email_not_confirmed', message: 'Email not confirmed' }, ACCOUNT_ERRORS.notConfirmed],
    [{ code: 'weak_password', message: 'Password should contain a digit' }, 'Password should contain a digit'],
    [{ code: 'weak_password', message: '' }, ACCOUNT_ERRORS.weakPassword],
    [{ code: 'otp_disabled', message: '' }, ACCOUNT_ERRORS.noAccount],
    [{ message: 'Signups not allowed for otp' }, ACCOUNT_ERRORS.noAccount],
    [{ code: 'email_address_invalid', message: '' }, ACCOUNT_ERRORS.badEmail],
    [{ message: 'Invalid email format' }, ACCOUNT_ERRORS.badEmail],
    [{ code: 'unexpected_failure', message: 'Database error' }, 'Database error'],
    [null, ACCOUNT_ERRORS.generic],
  ])('words %j', (error, line) => {
    expect(accountErrorText(error)).toBe(line);
  });
});
