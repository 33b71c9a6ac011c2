-- What a database built from the history holds, one line per fact, for comparing two builds: functions
-- (definition, owner, grants), tables and their columns, constraints, indexes, triggers, grants, row
-- policies, the publication, and a digest of every table's rows (the reference data). The local
-- bookkeeping (local_meta) and the local stand-ins (auth, realtime shims) are left out, realtime's
-- policies excepted.
select 'function ' || p.oid::regprocedure || ' owner ' || pg_get_userbyid(p.proowner) || ' acl ' ||
       coalesce(p.proacl::text, '-') || E'\n' || pg_get_functiondef(p.oid)
from pg_proc p join pg_namespace n on n.oid = p.pronamespace
where n.nspname in ('public', 'internal') and p.prokind in ('f', 'p')
union all
select 'table ' || c.oid::regclass || ' kind ' || c.relkind::text || ' rls ' || c.relrowsecurity || ' acl ' || coalesce(c.relacl::text, '-')
from pg_class c join pg_namespace n on n.oid = c.relnamespace
where n.nspname in ('public', 'internal') and c.relkind in ('r', 'v', 'm', 'S', 'p')
union all
select 'column ' || a.attrelid::regclass || '.' || a.attname || ' ' || format_type(a.atttypid, a.atttypmod) ||
       case when a.attnotnull then ' not null' else '' end ||
       coalesce(' default ' || pg_get_expr(d.adbin, d.adrelid), '') || ' acl ' || coalesce(a.attacl::text, '-')
from pg_attribute a
join pg_class c on c.oid = a.attrelid join pg_namespace n on n.oid = c.relnamespace
left join pg_attrdef d on d.adrelid = a.attrelid and d.adnum = a.attnum
where n.nspname in ('public', 'internal') and c.relkind in ('r', 'v', 'm', 'p') and a.attnum > 0 and not a.attisdropped
union all
select 'constraint ' || conrelid::regclass || ' ' || conname || ' ' || pg_get_constraintdef(k.oid)
from pg_constraint k join pg_namespace n on n.oid = k.connamespace
where n.nspname in ('public', 'internal')
union all
select 'index ' || indexdef from pg_indexes where schemaname in ('public', 'internal')
union all
select 'trigger ' || t.tgrelid::regclass || ' ' || pg_get_triggerdef(t.oid)
from pg_trigger t join pg_class c on c.oid = t.tgrelid join pg_namespace n on n.oid = c.relnamespace
where not t.tgisinternal and n.nspname in ('public', 'internal')
union all
select 'view ' || schemaname || '.' || viewname || ' ' || definition from pg_views where schemaname in ('public', 'internal')
union all
select 'policy ' || schemaname || '.' || tablename || ' "' || policyname || '" ' || permissive || ' ' || cmd ||
       ' to ' || roles::text || ' using ' || coalesce(qual, '-') || ' check ' || coalesce(with_check, '-')
from pg_policies where schemaname in ('public', 'internal', 'realtime')
union all
select 'schema ' || nspname || ' acl ' || coalesce(nspacl::text, '-') from pg_namespace where nspname in ('public', 'internal')
union all
select 'publication ' || pubname || ' ' || schemaname || '.' || tablename from pg_publication_tables
union all
select 'rows ' || c.oid::regclass || ' ' ||
       (xpath('/row/d/text()', query_to_xml(format('select count(*) || '' '' || coalesce(md5(string_agg(t::text, E''\n'' order by t::text)), ''-'') as d from %s t', c.oid::regclass), false, true, '')))[1]::text
from pg_class c join pg_namespace n on n.oid = c.relnamespace
where n.nspname in ('public', 'internal') and c.relkind = 'r'
order by 1;
