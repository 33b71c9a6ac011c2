-- The crypto extension's functions are not part of what players may call: every function starts
-- executable by PUBLIC, and the default privileges of `public` also gave them to anon and
-- authenticated. Nothing a player calls needs them (identifiers come from the core gen_random_uuid).
do $$
declare
  f regprocedure;
begin
  for f in
    select p.oid::regprocedure
    from pg_proc p
    join pg_depend d on d.classid = 'pg_proc'::regclass and d.objid = p.oid and d.deptype = 'e'
    join pg_extension e on e.oid = d.refobjid
    where e.extname = 'pgcrypto'
  loop
    execute format('revoke execute on function %s from public, anon, authenticated', f);
  end loop;
end
$$;
