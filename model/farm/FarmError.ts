// The farm manager's error: only plot actions and the not-loaded guard raise it; everything else answers a
// result. The world turns the code into words.

import { text, type Text } from '../../common/text';

export type FarmErrorCode = 'connecting' | 'not_tilled' | 'plot_unavailable' | 'not_ready';

export class FarmError extends Error {
  readonly code: FarmErrorCode;

  constructor(code: FarmErrorCode, message?: string) {
    super(message ?? code);
    this.name = 'FarmError';
    this.code = code;
  }
}

export const isFarmError = (error: unknown): error is FarmError => error instanceof FarmError;

/** What the world shows for each code. */
export const FARM_ERROR_WORDS: Readonly<Record<FarmErrorCode, Text>> = {
  connecting: text('ฟาร์มกำลังโหลดอยู่…', 'Farm is loading…'),
  not_tilled: text('ต้องพรวนดินก่อน', 'Till the soil first'),
  plot_unavailable: text('ตรงนี้มีพืชปลูกอยู่แล้ว', 'A crop is already growing here'),
  not_ready: text('ยังไม่พร้อมเก็บเกี่ยว', 'Not ready to harvest'),
};

/** Shown by the storage dialogs while the farm loads. */
export const FARM_LOADING_TEXT = text('ฟาร์มกำลังโหลดอยู่ ลองใหม่อีกสักครู่', 'Farm is loading. Please try again shortly.');

/** Failures of operations that wait for a saved farm (plain errors, by message). */
export const SAVE_FAILURES = ['farm_not_saved', 'reset_refused', 'account_changed'] as const;
export type SaveFailure = (typeof SAVE_FAILURES)[number];
