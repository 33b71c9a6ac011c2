// The content server is reached only through the host's content_fetch; this wraps it as a fetch.
import { invoke } from '../desktop/bridge';

export type FetchLike = (url: string, init?: { signal?: AbortSignal; cache?: RequestCache }) => Promise<Response>;

const HTTP_STATUS = /^http (\d{3})$/;

export const hostFetch: FetchLike = async (url, init) => {
  if (init?.signal?.aborted) throw new DOMException('aborted', 'AbortError');
  let bytes: ArrayBuffer;
  try {
    bytes = await invoke<ArrayBuffer>('content_fetch', { url });
  } catch (error) {
    const text = String(error);
    const status = HTTP_STATUS.exec(text);
    if (status) return new Response(null, { status: Number(status[1]) });
    throw new TypeError(`content_fetch failed: ${text}`);
  }
  // A page-side abort does not stop the host's request; its answer is simply ignored.
  if (init?.signal?.aborted) throw new DOMException('aborted', 'AbortError');
  return new Response(bytes, { status: 200, headers: { 'Content-Length': String(bytes.byteLength) } });
};
