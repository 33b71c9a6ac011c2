import { describe, expect, it } from 'vitest';
import { builtInPosts, postFromRow } from './posts';

const now = Date.parse('2026-11-01T00:00:00Z');
const row = (extra: Record<string, unknown>) => ({ id: 'p1', category: 'news', title: 'ข่าว', title_en: 'News', published_at: '2026-10-31T18:30:00Z', ...extra });

describe('server posts', () => {
  it('reads the tab, the language, the game day (UTC+7) and the body lines', () => {
    const post = postFromRow(row({ excerpt: 'ย่อ', excerpt_en: '  ', body: ' one \n\n two ' }), 'en', now);
    expect(post).toMatchObject({ tab: 'news', title: 'News', summary: 'ย่อ', body: ['one', 'two'], day: '2026-11-01', tag: null, builtIn: false });
  });

  it.each([
    ['an announcement under News', { category: 'announcement' }, 'news', 'Announcement'],
    ['an event that ended', { category: 'event', ends_at: '2026-10-31T00:00:00Z' }, 'events', 'Ended'],
    ['an event still to come', { category: 'event', starts_at: '2026-11-02T00:00:00Z' }, 'events', 'Coming soon'],
    ['an event running', { category: 'event', starts_at: '2026-10-30T00:00:00Z' }, 'events', 'Live now'],
    ['an event without dates', { category: 'event' }, 'events', null],
    ['an update', { category: 'update' }, 'updates', null],
  ])('%s', (_name, extra, tab, tag) => {
    expect(postFromRow(row(extra), 'en', now)).toMatchObject({ tab, tag });
  });

  it.each([
    ['another category', { category: 'promo' }],
    ['no id', { id: null }],
    ['a blank title', { title: '  ' }],
    ['a broken time', { published_at: 'soon' }],
  ])('drops a row with %s', (_name, extra) => {
    expect(postFromRow(row(extra), 'th', now)).toBeNull();
  });

  it('keeps only plain https pictures', () => {
    expect(postFromRow(row({ image_url: 'https://cdn.example/a.webp' }), 'th', now)?.image).toBe('https://cdn.example/a.webp');
    expect(postFromRow(row({ image_url: 'https://cdn.example/a b.webp' }), 'th', now)?.image).toBeNull();
    expect(postFromRow(row({ image_url: 'http://cdn.example/a.webp' }), 'th', now)?.image).toBeNull();
  });

  it('built-in notes come newest first in the chosen language', () => {
    const posts = builtInPosts('en');
    expect(posts.map((p) => p.id)).toEqual(['desktop-0.1.7', 'desktop-0.1.6', 'update-dig-and-talk', 'update-rose-atelier', 'event-halloween-2026']);
    expect(posts[0]?.title).toBe('The launcher updates itself');
  });
});
