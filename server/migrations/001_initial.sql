-- Accounts: one per user name and computer. The device identifier is kept only as
-- a keyed hash, so the database never holds the identifier itself.
CREATE TABLE accounts (
  id               bigserial PRIMARY KEY,
  username         text NOT NULL,
  device_hash      text NOT NULL,
  mode             text NOT NULL DEFAULT 'byo' CHECK (mode IN ('byo', 'central')),
  line_credits     bigint NOT NULL DEFAULT 0 CHECK (line_credits >= 0),
  slip_credits     bigint NOT NULL DEFAULT 0 CHECK (slip_credits >= 0),
  slip_credits_max bigint NOT NULL DEFAULT 0,
  group_slots      integer NOT NULL DEFAULT 1 CHECK (group_slots >= 0),
  created_at       timestamptz NOT NULL DEFAULT now(),
  UNIQUE (username, device_hash)
);

-- A user's own LINE Official Account channel. Token and secret are sealed with the
-- server key; bot_user_id is the "destination" LINE puts into webhook calls.
CREATE TABLE channels (
  account_id   bigint PRIMARY KEY REFERENCES accounts (id) ON DELETE CASCADE,
  bot_user_id  text NOT NULL,
  name         text NOT NULL,
  basic_id     text NOT NULL DEFAULT '',
  token_sealed bytea NOT NULL,
  secret_sealed bytea NOT NULL,
  connected_at timestamptz NOT NULL DEFAULT now()
);
CREATE INDEX channels_by_bot ON channels (bot_user_id);

-- Groups linked to an account, through the central bot or the account's own channel.
CREATE TABLE linked_groups (
  id          bigserial PRIMARY KEY,
  account_id  bigint NOT NULL REFERENCES accounts (id) ON DELETE CASCADE,
  via         text NOT NULL CHECK (via IN ('byo', 'central')),
  bot_user_id text NOT NULL,
  group_id    text NOT NULL,
  name        text NOT NULL DEFAULT '',
  linked_at   timestamptz NOT NULL DEFAULT now(),
  UNIQUE (account_id, via, group_id)
);
CREATE INDEX linked_groups_by_group ON linked_groups (bot_user_id, group_id);

-- Link codes typed into a group as "ผูก CODE"; valid until expires_at, used once.
CREATE TABLE link_codes (
  code        text PRIMARY KEY,
  account_id  bigint NOT NULL REFERENCES accounts (id) ON DELETE CASCADE,
  via         text NOT NULL CHECK (via IN ('byo', 'central')),
  bot_user_id text NOT NULL,
  expires_at  timestamptz NOT NULL,
  used_at     timestamptz
);

-- Every movement of credits. For each account and kind the sum of delta equals the
-- balance column; both change in the same transaction.
CREATE TABLE credit_ledger (
  id         bigserial PRIMARY KEY,
  account_id bigint NOT NULL REFERENCES accounts (id) ON DELETE CASCADE,
  kind       text NOT NULL CHECK (kind IN ('line', 'slip')),
  delta      bigint NOT NULL,
  reason     text NOT NULL CHECK (reason IN ('grant', 'send', 'send_refund', 'verify', 'verify_refund')),
  ref_id     bigint,
  created_at timestamptz NOT NULL DEFAULT now()
);
CREATE INDEX credit_ledger_by_account ON credit_ledger (account_id, kind);

-- One row per picture pushed to a group.
CREATE TABLE send_records (
  id          bigserial PRIMARY KEY,
  account_id  bigint NOT NULL REFERENCES accounts (id) ON DELETE CASCADE,
  via         text NOT NULL CHECK (via IN ('byo', 'central')),
  group_id    text NOT NULL,
  picture     text NOT NULL,
  status      text NOT NULL CHECK (status IN ('pending', 'sent', 'failed')),
  error       text,
  created_at  timestamptz NOT NULL DEFAULT now(),
  finished_at timestamptz
);
CREATE INDEX send_records_by_account ON send_records (account_id, created_at);

-- Pictures waiting for LINE to fetch them, under unguessable names, until expires_at.
CREATE TABLE pictures (
  name         text PRIMARY KEY,
  content_type text NOT NULL,
  data         bytea NOT NULL,
  expires_at   timestamptz NOT NULL
);
CREATE INDEX pictures_by_expiry ON pictures (expires_at);

-- Values the operator sets: the offered version and its download address and notes.
CREATE TABLE service_settings (
  key   text PRIMARY KEY,
  value text NOT NULL
);
