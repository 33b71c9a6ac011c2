-- Whether the game is open to players, the title screen's seasonal theme, and players' problem reports.
-- Reports are written only through `submit_bug_report` and read only by the operator (service_role).

-- One row: when the game opens, and a maintenance break with its notice.
create table internal.launch_settings (
  id boolean primary key default true check (id),
  opens_at timestamptz not null,
  maintenance boolean not null default false,
  maintenance_until timestamptz,
  message_th text check (char_length(message_th) <= 500),
  message_en text check (char_length(message_en) <= 500)
);
alter table internal.launch_settings enable row level security;
grant all on internal.launch_settings to service_role;
insert into internal.launch_settings (opens_at) values ('2026-10-22T00:00:00+07:00');

-- Staff may enter while the game is closed to players.
create table internal.staff_members (
  owner_id uuid primary key references auth.users (id) on delete cascade
);
alter table internal.staff_members enable row level security;
grant all on internal.staff_members to service_role;

-- Seasonal title themes; the one whose period holds now is shown.
create table internal.login_themes (
  slug text primary key check (slug ~ '^[a-z0-9][a-z0-9_-]{0,63}$'),
  background_url text not null check (background_url ~ '^https://[^\s"''<>]+$'),
  logo_url text check (logo_url ~ '^https://[^\s"''<>]+$'),
  starts_at timestamptz not null,
  ends_at timestamptz not null check (ends_at > starts_at)
);
alter table internal.login_themes enable row level security;
grant all on internal.login_themes to service_role;

create table internal.bug_reports (
  id bigint generated always as identity primary key,
  owner_id uuid not null references auth.users (id) on delete cascade,
  category text not null check (category in ('bug', 'display', 'performance', 'gameplay', 'account', 'other')),
  description text not null check (char_length(description) between 5 and 2000),
  context jsonb not null default '{}'::jsonb check (jsonb_typeof(context) = 'object'),
  screenshot text check (char_length(screenshot) <= 600000),
  created_at timestamptz not null default now()
);
create index bug_reports_owner_recent on internal.bug_reports (owner_id, created_at desc);
alter table internal.bug_reports enable row level security;
-- No policy for players: the operator reads through service_role, which bypasses row security.
revoke all on internal.bug_reports from anon, authenticated;
grant all on internal.bug_reports to service_role;
