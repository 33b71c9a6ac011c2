// How backend errors become the game's own errors. Each call family applies its own rule: the feature is
// not offered, nothing came back, a save was refused or conflicted, the account changed under a write, a
// name is taken, a market refusal.

import { text } from '../../common/text';

/** What PostgREST and the procedures answer on failure: a SQLSTATE or `PGRST…` code and a message. */
export interface BackendErrorShape {
  code?: unknown;
  message?: unknown;
}

export const errorCode = (error: unknown): string =>
  typeof error === 'object' && error !== null && typeof (error as BackendErrorShape).code === 'string' ? ((error as BackendErrorShape).code as string) : '';

export function errorMessage(error: unknown): string {
  if (typeof error === 'string') return error;
  if (typeof error === 'object' && error !== null) {
    const message = (error as BackendErrorShape).message;
    if (typeof message === 'string') return message;
  }
  return error === undefined || error === null ? '' : String(error);
}

const NOT_OFFERED = new Set(['PGRST202', '42883']);

/**
 * The server does not have this procedure (not in the schema cache, or an undefined function). The daily and
 * login events also count "no data found" (`P0002`) as not offered.
 */
export function isNotOffered(error: unknown, options: { noDataCounts?: boolean } = {}): boolean {
  const code = errorCode(error);
  return NOT_OFFERED.has(code) || (options.noDataCounts === true && code === 'P0002');
}

/** A call that succeeded with an empty answer. */
export class NothingReturnedError extends Error {
  constructor(readonly procedure: string) {
    super(`${procedure} returned nothing`);
    this.name = 'NothingReturnedError';
  }
}

export const REVISION_CONFLICT = 'revision_conflict';
export const ACCOUNT_CHANGED = 'account_changed';
export const CLIENT_OUTDATED = 'client_outdated';

/** Another device wrote the farm first: the local farm is stale. */
export class RevisionConflictError extends Error {
  constructor() {
    super(REVISION_CONFLICT);
    this.name = 'RevisionConflictError';
  }
}

/** The server understood the write and refused it; retrying the same write cannot help. */
export class SaveRefusedError extends Error {
  constructor(
    message: string,
    readonly code: string,
  ) {
    super(message);
    this.name = 'SaveRefusedError';
  }

  /** The server speaks a newer save protocol. */
  get clientOutdated(): boolean {
    return this.message.includes(CLIENT_OUTDATED);
  }
}

/** The signed-in account is no longer the one the farm client was made for; the write was not sent. */
export class AccountChangedError extends Error {
  constructor() {
    super(ACCOUNT_CHANGED);
    this.name = 'AccountChangedError';
  }
}

export const isAccountChanged = (error: unknown): boolean => error instanceof AccountChangedError || errorMessage(error) === ACCOUNT_CHANGED;

/** SQLSTATE classes that mean "try again": connection, transaction rollback, resources, operator, system. */
const RETRIED_CLASSES = ['08', '40', '53', '57', '58', 'XX'];
const SQLSTATE = /^[0-9A-Z]{5}$/;

/**
 * The save-class rule (farm save and sync, gem purchases, growth potions): a conflict, a refusal the server
 * meant, or a plain error that is retried.
 */
export function saveClassError(error: unknown): Error {
  const message = errorMessage(error);
  if (message.includes(REVISION_CONFLICT)) return new RevisionConflictError();
  const code = errorCode(error);
  const refused =
    (SQLSTATE.test(code) && !RETRIED_CLASSES.some((prefix) => code.startsWith(prefix))) || code.startsWith('PGRST1') || code.startsWith('PGRST2');
  if (refused) return new SaveRefusedError(message || code, code);
  return error instanceof Error ? error : new Error(message || 'request failed');
}

export const NAME_TAKEN_TEXT = text('ชื่อนี้มีผู้ใช้แล้ว กรุณาใช้ชื่ออื่น', 'This name is already taken. Please choose another.');

export class NameTakenError extends Error {
  readonly text = NAME_TAKEN_TEXT;
  constructor() {
    super(NAME_TAKEN_TEXT.th);
    this.name = 'NameTakenError';
  }
}

/** The name rule: a unique-key violation or the server's own word. */
export function nameClassError(error: unknown): Error {
  if (errorCode(error) === '23505' || errorMessage(error).includes('name_taken')) return new NameTakenError();
  return error instanceof Error ? error : new Error(errorMessage(error) || 'request failed');
}

export type MarketFailure =
  | { kind: 'misconfigured'; message: string }
  | { kind: 'refused'; code: string; message: string }
  | { kind: 'server'; code: string; message: string }
  | { kind: 'network'; message: string };

const MARKET_REFUSALS = ['revision_conflict', 'slot_changed', 'not_enough', 'not_sellable', 'banned', 'invalid_quantity'];

/** The market rule: misconfigured, a refusal word, a server error, or the network. */
export function marketFailure(error: unknown): MarketFailure {
  const message = errorMessage(error);
  const code = errorCode(error);
  if (isNotOffered(error) || /Could not find the function/i.test(message) || /permission denied for function/i.test(message)) {
    return { kind: 'misconfigured', message };
  }
  const word = MARKET_REFUSALS.find((candidate) => message.includes(candidate));
  if (word) return { kind: 'refused', code: word, message };
  if (SQLSTATE.test(code) || /^PGRST\d+$/.test(code)) return { kind: 'server', code, message };
  return { kind: 'network', message: message || 'no answer' };
}
