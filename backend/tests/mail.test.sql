-- Letters from the team: a player sees and claims only their own letters, each once; a claim's answer lost on
-- the way is answered again for the same request id without paying twice; refusals change nothing.
begin;
select plan(18);
update internal.server_settings set value = '1' where key = 'new_farm_protocol';

select tests.create_user('ana');
select tests.create_user('ben');
select tests.act_as('ana');
select public.player_farm_load();
select public.player_farm_save('{}', internal.empty_bag(), 500, 1, '{}', '{}', '{}', '{}', '{}', null, 0);
select tests.act_as('ben');
select public.player_farm_load();
select public.player_farm_save('{}', internal.empty_bag(), 500, 1, '{}', '{}', '{}', '{}', '{}', null, 0);

select tests.act_as_owner();
insert into public.player_mail (id, owner_id, sender_name, subject, body, gold, items) values
  ('00000000-0000-4000-8000-00000000000a', tests.user_id('ana'), 'Team', 'Welcome gift', 'Enjoy!', 300,
   '[{"itemId": "wood", "quantity": 5}, {"itemId": "no_such_thing", "quantity": 2}]'),
  ('00000000-0000-4000-8000-00000000000b', tests.user_id('ana'), null, 'Withdrawn', '', 10, '[]'),
  ('00000000-0000-4000-8000-00000000000c', tests.user_id('ben'), 'Team', 'For Ben', '', 50, '[]');
update public.player_mail set revoked = true where id = '00000000-0000-4000-8000-00000000000b';
select throws_ok($$ insert into public.player_mail (owner_id, subject, items)
    values (tests.user_id('ana'), 'x', '[{"itemId": "wood", "quantity": 1000}]') $$, '23514', null,
  'a letter with more than 999 of an item cannot be written');
select throws_ok($$ insert into public.player_mail (owner_id, subject, quest_on_read)
    values (tests.user_id('ana'), 'x', 'no_such_quest') $$, '23503', null,
  'a letter naming a quest the game does not have cannot be written');
insert into public.player_mail (id, owner_id, subject, quest_on_read) values
  ('00000000-0000-4000-8000-0000000000e0', tests.user_id('ben'), 'Come to the ranch', 'ranch_new_friends');

select tests.act_as('ana');
select is((select jsonb_agg(e ->> 'subject') from jsonb_array_elements(public.player_mail_inbox()) e), '["Welcome gift"]'::jsonb,
  'the inbox lists only the caller''s open letters');
select is(public.player_mail_inbox() #> '{0,items}', '[{"itemId": "wood", "quantity": 5}, {"itemId": "no_such_thing", "quantity": 2}]'::jsonb,
  'the inbox carries the items as written');
select is((select count(*)::integer from public.player_mail), 2, 'a player reads only their own letter rows');

-- refusals, as a table of cases: each answers its word and changes nothing
select is(public.player_mail_claim(c.mail, c.revision) ->> 'result', c.word, c.what)
from (values
  ('00000000-0000-4000-8000-00000000000c', 1, 'not_found', 'another player''s letter is not found'),
  ('00000000-0000-4000-8000-00000000000b', 1, 'revoked', 'a withdrawn letter is refused'),
  ('not-a-uuid', 1, 'not_found', 'a malformed id is not found'),
  ('00000000-0000-4000-8000-00000000000a', 7, 'conflict', 'a stale revision is a conflict')
) as c(mail, revision, word, what);
select is((select jsonb_build_object('gold', gold, 'revision', revision) from internal.farms where owner_id = tests.user_id('ana')),
  '{"gold": 500, "revision": 1}'::jsonb, 'refused claims changed nothing');

select is((select jsonb_build_object('result', a -> 'result', 'revision', a -> 'revision', 'gold', a -> 'gold', 'slot', a #> '{inventory,0}', 'repeated', a -> 'repeated')
  from public.player_mail_claim('00000000-0000-4000-8000-00000000000a', 1, 'b0000000-0000-4000-8000-000000000001') as a),
  '{"result": "claimed", "revision": 2, "gold": 800, "slot": {"itemId": "wood", "quantity": 5}, "repeated": false}'::jsonb,
  'a claim pays gold and known items into the saved farm and raises the revision');
select is((select jsonb_build_object('result', a -> 'result', 'revision', a -> 'revision', 'repeated', a -> 'repeated')
  from public.player_mail_claim('00000000-0000-4000-8000-00000000000a', 1, 'b0000000-0000-4000-8000-000000000001') as a),
  '{"result": "claimed", "revision": 2, "repeated": true}'::jsonb, 'the same request id after a lost answer is answered again');
select is(public.player_mail_claim('00000000-0000-4000-8000-00000000000a', 2, gen_random_uuid()) ->> 'result', 'already',
  'a second claim under a new request id is refused');
select is((select jsonb_build_object('gold', gold, 'revision', revision, 'wood', inventory #> '{0,quantity}', 'second', inventory -> 1)
  from internal.farms where owner_id = tests.user_id('ana')),
  '{"gold": 800, "revision": 2, "wood": 5, "second": null}'::jsonb, 'the letter was paid exactly once');
select is(jsonb_array_length(public.player_mail_inbox()), 0, 'a claimed letter leaves the inbox');

-- a full bag keeps the letter
select tests.act_as_owner();
insert into public.player_mail (id, owner_id, subject, items) values
  ('00000000-0000-4000-8000-00000000000d', tests.user_id('ben'), 'Stones', '[{"itemId": "stone", "quantity": 3}]');
update internal.farms set inventory = (select jsonb_agg('{"itemId": "wood", "quantity": 99}'::jsonb) from generate_series(1, 40))
  where owner_id = tests.user_id('ben');
select tests.act_as('ben');
select is(public.player_mail_claim('00000000-0000-4000-8000-00000000000d', 1) ->> 'result', 'bag_full', 'a full bag is refused');
select is(jsonb_array_length(public.player_mail_inbox()), 3, 'a letter refused for a full bag stays open');
select is((select jsonb_agg(e -> 'questOnRead' order by e ->> 'subject') from jsonb_array_elements(public.player_mail_inbox()) e),
  '["ranch_new_friends", null, null]'::jsonb, 'the inbox names the quest a letter starts when read');

select * from finish();
rollback;
