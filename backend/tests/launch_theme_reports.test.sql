-- The open state and the title theme as players and anonymous callers see them; problem reports stored
-- with the sender's id, every input checked, rate-limited, and readable by the operator alone.
begin;
select plan(26);

select tests.create_user('ana');
select tests.create_user('ben', true);
select tests.create_user('staff');
insert into internal.staff_members values (tests.user_id('staff'));

-- Open state.
select tests.act_as_anon();
select is(public.beta_launch_status() - 'serverNow' - 'opensAt', '{"isOpen": true, "canEnter": true}'::jsonb,
  'the game is open to everyone by default, also without a session');
select tests.act_as_owner();
update internal.launch_settings set maintenance = true, maintenance_until = now() + interval '1 hour',
  message_th = 'ปิดปรับปรุง', message_en = 'Maintenance';
select tests.act_as('ana');
select is(public.beta_launch_status() - 'serverNow' - 'opensAt',
  jsonb_build_object('isOpen', false, 'canEnter', false, 'closed', jsonb_build_object('reason', 'maintenance',
    'messageTh', 'ปิดปรับปรุง', 'messageEn', 'Maintenance', 'until', now() + interval '1 hour')),
  'maintenance closes the game with its notice and end');
select tests.act_as('staff');
select ok((public.beta_launch_status() ->> 'canEnter')::boolean and public.beta_launch_status() ? 'closed',
  'staff may enter while closed, and are told it is closed');
select tests.act_as_owner();
update internal.launch_settings set maintenance = false, message_th = null, message_en = null, opens_at = now() + interval '2 days';
select tests.act_as('ben');
select is(public.beta_launch_status() -> 'closed', jsonb_build_object('reason', 'coming_soon', 'until', now() + interval '2 days'),
  'before the opening a guest waits for the opening time');

-- Title theme.
select tests.act_as_anon();
select is(public.login_theme(), null, 'no theme in season answers null');
select tests.act_as_owner();
insert into internal.login_themes values
  ('old', 'https://cdn.example/old.webp', null, now() - interval '20 days', now() - interval '10 days'),
  ('rainy-season', 'https://cdn.example/rain.webp', 'https://cdn.example/rain-logo.webp', now() - interval '1 day', now() + interval '1 day');
select throws_ok($$ insert into internal.login_themes values ('bad', 'http://cdn.example/x.webp', null, now(), now() + interval '1 day') $$,
  '23514', null, 'a theme picture must be https');
select tests.act_as_anon();
select is(public.login_theme(), '{"slug": "rainy-season", "backgroundUrl": "https://cdn.example/rain.webp", "logoUrl": "https://cdn.example/rain-logo.webp"}'::jsonb,
  'the theme of the current period');

-- Problem reports.
select tests.act_as_anon();
select throws_ok($$ select public.submit_bug_report('bug', 'The bag does not open', '{}', null) $$,
  '42501', null, 'a caller without a session cannot report');
select tests.act_as('ben');
select lives_ok($$ select public.submit_bug_report('bug', '  The bag does not open  ', '{"version": "1.0.9"}', 'data:image/jpeg;base64,/9j/4AAQ') $$,
  'a guest reports a problem with a screenshot');
select tests.act_as_owner();
select results_eq($$ select owner_id, category, description, context ->> 'version' from internal.bug_reports $$,
  $$ values (tests.user_id('ben'), 'bug', 'The bag does not open', '1.0.9') $$, 'stored with the sender''s id, trimmed');

select tests.act_as('ana');
select throws_ok(format('select public.submit_bug_report(%L, %L, %L, %L)', category, description, context, screenshot),
  'P0001', reason, reason || ': ' || why)
from (values
  ('crash', 'Something broke', '{}', null, 'invalid_category', 'a kind outside the list'),
  (null, 'Something broke', '{}', null, 'invalid_category', 'no kind'),
  ('bug', E'  ab \n ', '{}', null, 'too_short', 'fewer than 5 characters once trimmed'),
  ('bug', repeat('x', 2001), '{}', null, 'too_long', '2,001 characters'),
  ('bug', 'Something broke', '[1, 2]', null, 'invalid_context', 'a context that is not an object'),
  ('bug', 'Something broke', jsonb_build_object('junk', repeat('x', 9000))::text, null, 'invalid_context', 'an oversized context'),
  ('bug', 'Something broke', '{}', 'javascript:alert(1)', 'invalid_screenshot', 'a screenshot that is not a picture'),
  ('bug', 'Something broke', '{}', 'data:image/jpeg;base64,' || repeat('A', 600000), 'invalid_screenshot', 'an oversized screenshot'),
  ('bug', 'Something broke', '{}', 'data:image/svg+xml;base64,PHN2Zz4=', 'invalid_screenshot', 'a picture of another kind')
) as cases (category, description, context, screenshot, reason, why);
select lives_ok($$ select public.submit_bug_report('other', 'A bigger bag, please', null, null) $$,
  'a suggestion without context or screenshot');

select lives_ok($$ select public.submit_bug_report('display', 'Report number ' || n, '{}', null) from generate_series(2, 5) as n $$,
  'five reports in ten minutes are accepted');
select throws_ok($$ select public.submit_bug_report('display', 'One report too many', '{}', null) $$,
  'P0001', 'too_many_reports', 'the sixth within ten minutes is refused');
select tests.act_as('ben');
select lives_ok($$ select public.submit_bug_report('display', 'Another player is not limited by ana', '{}', null) $$,
  'the limit counts each player''s own reports');

select throws_ok($$ select count(*) from internal.bug_reports $$, '42501', null, 'players cannot read reports');
select tests.act_as('ana');
select throws_ok($$ update internal.bug_reports set description = 'changed' $$, '42501', null, 'players cannot change reports');
select tests.act_as_owner();
set local role service_role;
select is((select count(*) from internal.bug_reports)::integer, 7, 'the operator reads every report');
select tests.act_as_owner();

select * from finish();
rollback;
