// The launcher's news: the server's `news_posts` (at most 60, newest first) when any arrive within 6 s,
// otherwise the patch notes built into this version.
import type { SupabaseClient } from '@supabase/supabase-js';
import type { Language } from '../../common/text';
import { builtInPosts, postFromRow, type Post } from './posts';

export const NEWS_LIMIT_ROWS = 60;
export const NEWS_WAIT_MS = 6000;
const ALL_COLUMNS = 'id, category, title, title_en, excerpt, excerpt_en, body, body_en, published_at, starts_at, ends_at, image_url';
const WITHOUT_ENGLISH = 'id, category, title, excerpt, body, published_at, starts_at, ends_at, image_url';

type Rows = { data: unknown; error: { message?: string } | null };

async function read(client: SupabaseClient, columns: string): Promise<Rows> {
  return (await client.from('news_posts').select(columns).order('published_at', { ascending: false }).limit(NEWS_LIMIT_ROWS)) as Rows;
}

/** The server's rows (an older table without the English columns is read again without them), or null. */
async function serverRows(client: SupabaseClient): Promise<unknown[] | null> {
  let answer = await read(client, ALL_COLUMNS);
  if (answer.error && /title_en|excerpt_en|body_en/.test(answer.error.message ?? '')) answer = await read(client, WITHOUT_ENGLISH);
  return !answer.error && Array.isArray(answer.data) ? answer.data : null;
}

export async function loadPosts(client: SupabaseClient | null, language: Language, now: () => number = Date.now, waitMs = NEWS_WAIT_MS): Promise<Post[]> {
  const builtIn = builtInPosts(language);
  if (!client) return builtIn;
  let timer: ReturnType<typeof setTimeout> | undefined;
  const limit = new Promise<null>((resolve) => {
    timer = setTimeout(() => resolve(null), waitMs);
  });
  try {
    const rows = await Promise.race([serverRows(client).catch(() => null), limit]);
    const posts = (rows ?? [])
      .map((row) => (row && typeof row === 'object' ? postFromRow(row as Record<string, unknown>, language, now()) : null))
      .filter((post): post is Post => post !== null);
    return posts.length > 0 ? posts : builtIn;
  } finally {
    clearTimeout(timer);
  }
}
