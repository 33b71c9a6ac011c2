-- The game's open state, the seasonal title theme and problem reports: what the title screen and the launcher
-- read, and the one write a player makes (a report, checked and rate-limited). Tables: 0030.

-- The game's open state for the caller (anonymous callers too): the server's time, the opening time,
-- whether it is open, whether this caller may enter, and why it is closed.
create or replace function public.beta_launch_status() returns jsonb
language plpgsql
stable
security definer
set search_path = ''
as $$
declare
  settings internal.launch_settings;
  is_open boolean;
  is_staff boolean;
  closed jsonb := null;
begin
  select * into settings from internal.launch_settings where id;
  if not found then
    settings.opens_at := '-infinity';
    settings.maintenance := false;
  end if;
  is_open := now() >= settings.opens_at and not settings.maintenance;
  is_staff := auth.uid() is not null and exists (select 1 from internal.staff_members where owner_id = auth.uid());
  if not is_open then
    closed := jsonb_build_object(
      'reason', case when settings.maintenance then 'maintenance' else 'coming_soon' end,
      'messageTh', settings.message_th,
      'messageEn', settings.message_en,
      'until', case when settings.maintenance then settings.maintenance_until else settings.opens_at end);
  end if;
  return jsonb_strip_nulls(jsonb_build_object(
    'serverNow', now(),
    'opensAt', settings.opens_at,
    'isOpen', is_open,
    'canEnter', is_open or is_staff,
    'closed', closed));
end
$$;
revoke execute on function public.beta_launch_status() from public;
grant execute on function public.beta_launch_status() to anon, authenticated, service_role;

-- The theme of the current period (the latest to start when periods overlap), or null.
create or replace function public.login_theme() returns jsonb
language sql
stable
security definer
set search_path = ''
as $$
  select jsonb_build_object('slug', slug, 'backgroundUrl', background_url, 'logoUrl', logo_url)
  from internal.login_themes
  where starts_at <= now() and now() < ends_at
  order by starts_at desc, slug
  limit 1
$$;
revoke execute on function public.login_theme() from public;
grant execute on function public.login_theme() to anon, authenticated, service_role;

-- Stores a problem report from the signed-in caller (guests included). Every input is checked: the kind
-- from the list, the description 5 to 2,000 characters once trimmed, the context an object of at most
-- 8 KB, the screenshot a JPEG or PNG data URL of at most 600,000 characters. At most 5 reports in
-- 10 minutes and 20 a day per player.
create or replace function public.submit_bug_report(p_category text, p_description text, p_context jsonb, p_screenshot text)
returns void
language plpgsql
security definer
set search_path = ''
as $$
declare
  player uuid := internal.current_player();
  description text := btrim(coalesce(p_description, ''), E' \t\r\n');
  recent integer;
  today integer;
begin
  if p_category is null or p_category not in ('bug', 'display', 'performance', 'gameplay', 'account', 'other') then
    perform internal.refuse('invalid_category');
  end if;
  if char_length(description) < 5 then
    perform internal.refuse('too_short');
  end if;
  if char_length(description) > 2000 then
    perform internal.refuse('too_long');
  end if;
  if p_context is not null and (jsonb_typeof(p_context) <> 'object' or octet_length(p_context::text) > 8192) then
    perform internal.refuse('invalid_context');
  end if;
  if p_screenshot is not null and (char_length(p_screenshot) > 600000
      or p_screenshot !~ '^data:image/(jpeg|png);base64,[A-Za-z0-9+/]+={0,2}$') then
    perform internal.refuse('invalid_screenshot');
  end if;
  -- One report at a time per player, so two at once cannot both pass the count.
  perform pg_advisory_xact_lock(hashtextextended('bug_report:' || player::text, 0));
  select count(*) filter (where created_at > now() - interval '10 minutes'), count(*)
    into recent, today
    from internal.bug_reports
    where owner_id = player and created_at > now() - interval '1 day';
  if recent >= 5 or today >= 20 then
    perform internal.refuse('too_many_reports');
  end if;
  insert into internal.bug_reports (owner_id, category, description, context, screenshot)
  values (player, p_category, description, coalesce(p_context, '{}'::jsonb), p_screenshot);
end
$$;
revoke execute on function public.submit_bug_report(text, text, jsonb, text) from public, anon;
grant execute on function public.submit_bug_report(text, text, jsonb, text) to authenticated;
