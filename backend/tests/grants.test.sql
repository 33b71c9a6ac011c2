-- What players may execute: the crypto extension's functions are not theirs, the core identifier
-- maker the procedures use still works.
begin;
select plan(4);

select is((select count(*)::int
           from pg_proc p
           join pg_depend d on d.classid = 'pg_proc'::regclass and d.objid = p.oid and d.deptype = 'e'
           join pg_extension e on e.oid = d.refobjid and e.extname = 'pgcrypto'
           cross join (values ('anon'), ('authenticated')) as r(role)
           where has_function_privilege(r.role, p.oid, 'execute')),
          0, 'no crypto extension function is executable by anon or authenticated');

select tests.act_as_anon();
select throws_ok($$ select public.digest('x', 'sha256') $$, '42501', null, 'an anonymous caller cannot hash with it');
select throws_ok($$ select public.gen_salt('bf') $$, '42501', null, 'nor make salts');
select tests.act_as_owner();

select tests.create_user('cara');
select tests.act_as('cara');
select lives_ok($$ select public.player_farm_load() $$, 'a player''s procedures still run');

select * from finish();
rollback;
