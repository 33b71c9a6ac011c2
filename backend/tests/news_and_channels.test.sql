-- The news read shows only published posts; private channels admit the players they belong to.
begin;
select plan(7);

insert into internal.news_posts (title, title_en, published_at, ends_at) values
  ('ข่าวเก่า', 'Old news', now() - interval '2 days', now() - interval '1 day'),
  ('ข่าวใหม่', 'New news', now() - interval '1 hour', null),
  ('ข่าวล่วงหน้า', 'Future news', now() + interval '1 day', null);
select tests.create_user('ana');
select tests.create_user('ben');

select tests.act_as_anon();
select results_eq('select title_en from public.news_posts order by published_at desc', $$ values ('New news') $$,
  'only posts published and not yet ended are read, also without a session');

create function pg_temp.can_read(wanted text) returns boolean language plpgsql as $$
begin
  perform set_config('realtime.topic', wanted, true);
  return exists (select 1 from realtime.messages where realtime.messages.topic = wanted);
end $$;
select tests.act_as_owner();
insert into realtime.messages (topic, extension) values ('town', 'broadcast'),
  ('player-mail:' || tests.user_id('ana'), 'broadcast'), ('dm:' || tests.user_id('ana'), 'broadcast');

select tests.act_as('ben');
select ok(pg_temp.can_read('town'), 'every player may join the town');
select ok(not pg_temp.can_read('player-mail:' || tests.user_id('ana')), 'another player''s mail channel is refused');
select ok(not pg_temp.can_read('dm:' || tests.user_id('ana')), 'another player''s direct channel cannot be read');
select tests.act_as('ana');
select ok(pg_temp.can_read('player-mail:' || tests.user_id('ana')), 'the owner may join their mail channel');
select tests.act_as_anon();
select ok(not pg_temp.can_read('town'), 'a caller without a session joins no private channel');

-- Sending is an insert: players send on the shared channels and into anyone's direct messages,
-- never on the announcements (the server's own) nor into a mail channel.
create function pg_temp.can_send(wanted text) returns boolean language plpgsql as $$
begin
  perform set_config('realtime.topic', wanted, true);
  insert into realtime.messages (topic, extension) values (wanted, 'broadcast');
  return true;
exception when insufficient_privilege then
  return false;
end $$;
select tests.act_as('ben');
select results_eq(
  $$ select t, pg_temp.can_send(t) from (values ('town'), ('chat-global'), ('island-lobby'),
       ('island-party:room1:crew'), ('dm:' || tests.user_id('ana')), ('server-announcements'),
       ('player-mail:' || tests.user_id('ben')), ('player-mail:' || tests.user_id('ana')), ('somewhere')) as v(t) $$,
  $$ values ('town', true), ('chat-global', true), ('island-lobby', true), ('island-party:room1:crew', true),
       ('dm:' || tests.user_id('ana'), true), ('server-announcements', false),
       ('player-mail:' || tests.user_id('ben'), false), ('player-mail:' || tests.user_id('ana'), false),
       ('somewhere', false) $$,
  'players send on shared channels and direct messages, never on the announcements or a mail channel');

select * from finish();
rollback;
