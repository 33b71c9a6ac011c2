-- Residents' requests issued by the server: one a farm day, the template, items and days checked against the
-- server's copy, the reward priced by the server, the same key answered again; then paid once by the farm's
-- journal from the server's own record, and never for another player.
begin;
select plan(25);

select tests.act_as_owner();
update internal.server_settings set value = '2' where key = 'new_farm_protocol';
select tests.create_user('ana');
select tests.create_user('ben');

create function tests.request_doc(gold integer, items jsonb) returns jsonb
language sql as $$
  select jsonb_build_object('protocol', 2, 'plots', '{}'::jsonb, 'gold', gold, 'lastProcessedDay', 0,
    'timeState', jsonb_build_object('day', 1, 'hour', 8, 'minute', 0), 'house', '{}'::jsonb, 'forest', '{}'::jsonb, 'mine', null,
    'skills', '{}'::jsonb, 'stamina', '{}'::jsonb,
    'inventory', (select jsonb_agg(case when e.key is null then 'null'::jsonb
        else jsonb_build_object('itemId', e.key, 'quantity', e.value) end order by s.n)
      from generate_series(1, 40) as s(n)
      left join (select key, value, row_number() over (order by key) as rn from jsonb_each(items)) as e on e.rn = s.n))
$$;
create function tests.issue(key text, day integer, template text, items jsonb, days integer) returns jsonb
language sql as $$ select public.mail_request_issue(key::uuid, day, template, items, days) $$;
-- One delivery of ana's wood request: ten wood out, `gold` in.
create function tests.deliver(request_id text, gold integer, items jsonb default '{"wood": -10}') returns jsonb
language sql as $$
  select public.player_farm_sync(gen_random_uuid(), (select revision from internal.farms where owner_id = auth.uid()),
    tests.request_doc(500 + gold, '{}'), jsonb_build_array(jsonb_build_object('k', 'request', 's', request_id, 'n', 1, 'g', gold, 'i', items)))
$$;

select tests.act_as('ana');
select public.player_farm_load();
select tests.act_as('ben');
select public.player_farm_load();
select tests.act_as_owner();
update internal.farms set gold = 500, inventory = tests.request_doc(500, '{"wood": 10}') -> 'inventory'
  where owner_id in (tests.user_id('ana'), tests.user_id('ben'));

select tests.act_as('ana');
create temp table issued as
  select tests.issue('a0000000-0000-4000-8000-000000000001', 1, 'may_wood', '["wood"]', 3) as answer;
select is(answer - 'repeated', '{"result": "issued", "id": "request:a0000000-0000-4000-8000-000000000001", "items": ["wood"],
    "quantity": 10, "reward": 100, "day": 1, "expiresDay": 3}'::jsonb,
  'a request is issued under the server''s id and priced by the server') from issued;
select is(tests.issue('a0000000-0000-4000-8000-000000000001', 1, 'may_wood', '["wood"]', 3),
  (select answer || '{"repeated": true}' from issued), 'the same key after a lost answer gets the same request back');
select is(tests.issue('a0000000-0000-4000-8000-000000000002', 1, 'may_fiber', '["fiber"]', 4) ->> 'reason', 'already_issued',
  'a second request on the same farm day is refused');

select is(tests.issue(c.key, 2, c.template, c.items, c.days) ->> 'reason', c.reason, 'refused: ' || c.label)
from (values
  ('a0000000-0000-4000-8000-000000000011', 'a template there is none of', 'nobody_asks', '["wood"]'::jsonb, 3, 'unknown_template'),
  ('a0000000-0000-4000-8000-000000000012', 'an item the template does not ask for', 'may_wood', '["gold_ore"]', 3, 'bad_items'),
  ('a0000000-0000-4000-8000-000000000013', 'a fish of another rarity', 'sam_uncommon', '["rasbora"]', 3, 'bad_items'),
  ('a0000000-0000-4000-8000-000000000014', 'one fish for an any-fish request', 'sam_common', '["rasbora"]', 3, 'bad_items'),
  ('a0000000-0000-4000-8000-000000000015', 'something that is no crop', 'lily_spare', '["wood"]', 3, 'bad_items'),
  ('a0000000-0000-4000-8000-000000000016', 'items that are no list', 'may_wood', '{"wood": 1}', 3, 'bad_items'),
  ('a0000000-0000-4000-8000-000000000017', 'fewer days than the template', 'may_wood', '["wood"]', 2, 'bad_days'),
  ('a0000000-0000-4000-8000-000000000018', 'more days for what is no crop', 'may_wood', '["wood"]', 9, 'bad_days'),
  ('a0000000-0000-4000-8000-000000000019', 'a template name carrying SQL', 'x'';drop table internal.farms;--', '["wood"]', 3, 'unknown_template')
) as c(key, label, template, items, days, reason);
select is(tests.issue('a0000000-0000-4000-8000-000000000020', 9, 'may_wood', '["wood"]', 3) ->> 'reason', 'bad_day',
  'a day far ahead of the farm is refused');
select is((select count(*) from internal.mail_requests)::integer, 1, 'refusals issue nothing');

-- a crop not yet grown may have more days; the any-fish request takes every common fish it names
select is(tests.issue('a0000000-0000-4000-8000-000000000021', 2, 'lily_seasonal', '["rice"]', 7) - 'repeated' - 'id',
  '{"result": "issued", "items": ["rice"], "quantity": 5, "reward": 200, "day": 2, "expiresDay": 8}'::jsonb,
  'a seasonal crop request may last its growing days plus three');

-- Paying: a forged reward is refused, the server's reward is paid once.
select is(tests.deliver('request:a0000000-0000-4000-8000-000000000001', 500) ->> 'reason', 'request_mismatch',
  'a delivery claiming more gold than the server priced is refused');
select is(tests.deliver('request:a0000000-0000-4000-8000-000000000001', 100, '{"wood": -5}') ->> 'reason', 'request_mismatch',
  'a delivery of fewer items than asked is refused');
select is(tests.deliver('request:a0000000-0000-4000-8000-000000000001', 100, '{"stone": -10}') ->> 'reason', 'request_mismatch',
  'a delivery of items the request does not accept is refused');
select is(tests.deliver('request:a0000000-0000-4000-8000-000000000001', 100) ->> 'result', 'saved', 'the delivery at the server''s price is saved');
select is((select paid_revision from internal.mail_requests where request_id = 'request:a0000000-0000-4000-8000-000000000001'),
  (select revision from internal.farms where owner_id = tests.user_id('ana')), 'the request is marked paid by that write');
select is(tests.deliver('request:a0000000-0000-4000-8000-000000000001', 100) ->> 'reason', 'request_paid', 'a request is paid only once');
select is(public.player_farm_load() -> 'economy' -> 'requests',
  '[{"id": "request:a0000000-0000-4000-8000-000000000001", "status": "paid"}, {"id": "request:a0000000-0000-4000-8000-000000000021", "status": "open"}]'::jsonb,
  'the load answer lists the requests with their status');

-- Another player: sees none of ana's requests and cannot be paid for them.
select tests.act_as('ben');
select is(tests.deliver('request:a0000000-0000-4000-8000-000000000021', 200, '{"rice": -5}') ->> 'reason', 'unknown_request',
  'another player''s request is not paid');
select is(public.player_farm_load() -> 'economy' -> 'requests', '[]'::jsonb, 'nor listed for them');
select is(tests.issue('a0000000-0000-4000-8000-000000000001', 1, 'may_fiber', '["fiber"]', 4) ->> 'result', 'issued',
  'another player''s key is not their answer');

select * from finish();
rollback;
