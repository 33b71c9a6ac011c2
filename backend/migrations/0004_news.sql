-- News posts shown on the launcher. Stored in `internal`; players read them through the
-- `public.news_posts` view, which runs with the caller's rights so the row policy applies.

create table internal.news_posts (
  id uuid primary key default gen_random_uuid(),
  category text not null default 'news',
  title text not null,
  title_en text,
  excerpt text,
  excerpt_en text,
  body text,
  body_en text,
  image_url text check (image_url is null or image_url ~ '^https://'),
  published_at timestamptz not null default now(),
  starts_at timestamptz,
  ends_at timestamptz
);
alter table internal.news_posts enable row level security;
create policy "Published posts are readable by everyone" on internal.news_posts
  for select to anon, authenticated
  using (published_at <= now() and (ends_at is null or ends_at > now()));
grant usage on schema internal to anon;
grant select on internal.news_posts to anon, authenticated;
grant all on internal.news_posts to service_role;

create view public.news_posts with (security_invoker = true) as
  select id, category, title, title_en, excerpt, excerpt_en, body, body_en, published_at, starts_at, ends_at, image_url
  from internal.news_posts;
grant select on public.news_posts to anon, authenticated, service_role;
