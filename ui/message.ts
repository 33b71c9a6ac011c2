import { t, type Text } from '../common/text';

/** A message may be a bilingual pair or already words. */
export const say = (message: Text | string): string => (typeof message === 'string' ? message : t(message));
