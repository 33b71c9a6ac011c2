import { describe, expect, it } from 'vitest';
import {
  NameTakenError,
  RevisionConflictError,
  SaveRefusedError,
  isNotOffered,
  marketFailure,
  nameClassError,
  saveClassError,
} from './errors';

describe('the save-class rule', () => {
  it.each([
    { error: { code: 'P0001', message: 'revision_conflict: expected 3, found 4' }, becomes: 'conflict' },
    { error: { code: '', message: 'revision_conflict' }, becomes: 'conflict' },
    { error: { code: '23505', message: 'duplicate key value' }, becomes: 'refused' },
    { error: { code: 'P0001', message: 'client_outdated' }, becomes: 'refused' },
    { error: { code: '22023', message: 'bad gold' }, becomes: 'refused' },
    { error: { code: 'PGRST202', message: 'Could not find the function' }, becomes: 'refused' },
    { error: { code: 'PGRST116', message: 'no rows' }, becomes: 'refused' },
    { error: { code: '08006', message: 'connection failure' }, becomes: 'retried' },
    { error: { code: '40001', message: 'serialization failure' }, becomes: 'retried' },
    { error: { code: '53300', message: 'too many connections' }, becomes: 'retried' },
    { error: { code: '57014', message: 'canceling statement due to statement timeout' }, becomes: 'retried' },
    { error: { code: '58030', message: 'io error' }, becomes: 'retried' },
    { error: { code: 'XX000', message: 'internal error' }, becomes: 'retried' },
    { error: { code: 'PGRST301', message: 'JWT expired' }, becomes: 'retried' },
    { error: { code: '', message: 'TypeError: fetch failed' }, becomes: 'retried' },
    { error: { code: '', message: 'AbortError: The operation was aborted.' }, becomes: 'retried' },
    { error: { code: 'p0001', message: 'lower-case is not a SQLSTATE' }, becomes: 'retried' },
  ])('$error.code "$error.message" is $becomes', ({ error, becomes }) => {
    const mapped = saveClassError(error);
    const kind = mapped instanceof RevisionConflictError ? 'conflict' : mapped instanceof SaveRefusedError ? 'refused' : 'retried';
    expect(kind).toBe(becomes);
    if (mapped instanceof RevisionConflictError) expect(mapped.message).toBe('revision_conflict');
    if (mapped instanceof SaveRefusedError) expect(mapped.code).toBe(error.code);
  });

  it('marks a refusal that names the newer save protocol', () => {
    expect((saveClassError({ code: 'P0001', message: 'client_outdated: protocol 2' }) as SaveRefusedError).clientOutdated).toBe(true);
    expect((saveClassError({ code: 'P0001', message: 'bad_gold' }) as SaveRefusedError).clientOutdated).toBe(false);
  });
});

describe('not offered', () => {
  it.each([
    { code: 'PGRST202', events: false, offered: false },
    { code: '42883', events: false, offered: false },
    { code: 'P0002', events: false, offered: true },
    { code: 'P0002', events: true, offered: false },
    { code: '42501', events: true, offered: true },
  ])('$code (events rule: $events) is offered: $offered', ({ code, events, offered }) => {
    expect(isNotOffered({ code, message: '' }, { noDataCounts: events })).toBe(!offered);
  });
});

describe('names and the market', () => {
  it('a unique-key violation or the server word means the name is taken', () => {
    expect(nameClassError({ code: '23505', message: 'duplicate' })).toBeInstanceOf(NameTakenError);
    expect(nameClassError({ code: 'P0001', message: 'name_taken' }).message).toBe('ชื่อนี้มีผู้ใช้แล้ว กรุณาใช้ชื่ออื่น');
    expect(nameClassError({ code: 'P0001', message: 'too_long' })).not.toBeInstanceOf(NameTakenError);
  });

  it.each([
    { error: { code: 'PGRST202', message: 'x' }, kind: 'misconfigured' },
    { error: { code: '42501', message: 'permission denied for function market_sell' }, kind: 'misconfigured' },
    { error: { code: 'P0001', message: 'slot_changed' }, kind: 'refused', word: 'slot_changed' },
    { error: { code: 'P0001', message: 'not_enough' }, kind: 'refused', word: 'not_enough' },
    { error: { code: 'P0001', message: 'something else' }, kind: 'server' },
    { error: { code: 'PGRST301', message: 'JWT expired' }, kind: 'server' },
    { error: { code: '', message: '' }, kind: 'network' },
  ])('market: $error.message → $kind', ({ error, kind, word }) => {
    const failure = marketFailure(error);
    expect(failure.kind).toBe(kind);
    if (word) expect(failure).toMatchObject({ code: word });
    if (kind === 'network') expect(failure.message).toBe('no answer');
  });
});
