-- The farm clock kept by the server. One game minute passes per real second, but only for a lease of 90 s
-- after the clock was last heard from: a farm left alone does not run on, and a client can never move it
-- further than the server allows. A night slept moves the farm to 06:00 of the next day, once per day.

create or replace function internal.farm_clock_lease_ms() returns integer
language sql immutable
set search_path = ''
as $$ select 90000 $$;

-- The caller's clock brought up to now (created from the saved farm time the first time), stored and locked.
create or replace function internal.farm_clock_now(player uuid) returns internal.farm_clocks
language plpgsql
set search_path = ''
as $$
declare
  clock internal.farm_clocks;
  saved jsonb;
  hour integer;
begin
  select * into clock from internal.farm_clocks where owner_id = player for update;
  if not found then
    select time_state into saved from internal.farms where owner_id = player;
    hour := least(23, greatest(0, coalesce((saved ->> 'hour')::integer, 6)));
    insert into internal.farm_clocks (owner_id, day, minute)
    values (player,
      least(1000000, greatest(0, coalesce((saved ->> 'day')::integer, 1) - 1)),
      least(1560, case when hour < 6 then 1440 + hour * 60 else hour * 60 end
        + least(59, greatest(0, coalesce((saved ->> 'minute')::integer, 0)))))
    on conflict (owner_id) do nothing;
    select * into clock from internal.farm_clocks where owner_id = player for update;
    return clock;
  end if;
  update internal.farm_clocks
     set minute = least(1560, minute + least(extract(epoch from now() - heard_at), internal.farm_clock_lease_ms() / 1000.0)),
         heard_at = now()
   where owner_id = player
  returning * into clock;
  return clock;
end
$$;

create or replace function internal.farm_clock_answer(clock internal.farm_clocks) returns jsonb
language sql stable
set search_path = ''
as $$ select jsonb_build_object('day', clock.day, 'minute', clock.minute, 'leaseMs', internal.farm_clock_lease_ms()) $$;

-- Where the caller's farm clock stands.
create or replace function public.farm_clock_beat() returns jsonb
language plpgsql
security definer
set search_path = ''
as $$
begin
  return internal.farm_clock_answer(internal.farm_clock_now(internal.current_player()));
end
$$;

-- The player slept from day p_from_day: the farm moves to 06:00 of the next day. A sleep the server already
-- moved past (a repeated or late report) changes nothing; a report from a day the server has not reached
-- moves it one day only.
create or replace function public.farm_clock_sleep(p_from_day integer) returns jsonb
language plpgsql
security definer
set search_path = ''
as $$
declare
  clock internal.farm_clocks;
begin
  if p_from_day is null or p_from_day < 0 or p_from_day > 1000000 then
    raise exception 'invalid_day' using errcode = '22023';
  end if;
  clock := internal.farm_clock_now(internal.current_player());
  if p_from_day >= clock.day then
    update internal.farm_clocks set day = clock.day + 1, minute = 360, heard_at = now()
     where owner_id = clock.owner_id
    returning * into clock;
  end if;
  return internal.farm_clock_answer(clock);
end
$$;

-- A new game: the caller's farm starts over at 06:00 of day index 0.
create or replace function public.farm_clock_reset() returns jsonb
language plpgsql
security definer
set search_path = ''
as $$
declare
  player uuid := internal.current_player();
  clock internal.farm_clocks;
begin
  insert into internal.farm_clocks (owner_id, day, minute, heard_at) values (player, 0, 360, now())
  on conflict (owner_id) do update set day = 0, minute = 360, heard_at = now()
  returning * into clock;
  return internal.farm_clock_answer(clock);
end
$$;

revoke execute on function internal.farm_clock_now(uuid) from public;
revoke execute on function internal.farm_clock_answer(internal.farm_clocks) from public;
revoke execute on function public.farm_clock_beat() from public, anon;
revoke execute on function public.farm_clock_sleep(integer) from public, anon;
revoke execute on function public.farm_clock_reset() from public, anon;
grant execute on function public.farm_clock_beat() to authenticated;
grant execute on function public.farm_clock_sleep(integer) to authenticated;
grant execute on function public.farm_clock_reset() to authenticated;
