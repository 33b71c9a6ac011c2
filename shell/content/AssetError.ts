// The one error of content delivery: a kind the launcher shows and decides retries by, and a message.

export type AssetErrorKind =
  | 'network'
  | 'timeout'
  | 'http'
  | 'offline'
  | 'aborted'
  | 'integrity'
  | 'signature'
  | 'manifest'
  | 'config'
  | 'quota'
  | 'storage'
  | 'incompatible'
  | 'downgrade';

export class AssetError extends Error {
  constructor(
    readonly kind: AssetErrorKind,
    message: string,
    readonly status?: number,
    readonly path?: string,
  ) {
    super(message);
    this.name = 'AssetError';
  }

  /** Network trouble, time-outs and server-side HTTP failures are worth another try; nothing else is. */
  get retryable(): boolean {
    if (this.kind === 'network' || this.kind === 'timeout') return true;
    if (this.kind !== 'http') return false;
    return this.status === undefined || this.status >= 500 || this.status === 408 || this.status === 429;
  }
}
