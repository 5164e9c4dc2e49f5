-- Roles for a workshop whose benches share one PostgreSQL history store.
--
-- Run once as the database's owner, after the owner's first zorvex-cli command against the
-- database has created its tables:
--     psql -d zorvex -f zorvex-roles.sql
-- then give each technician and auditor a login in one of the two roles:
--     CREATE ROLE bench1 LOGIN PASSWORD '...' IN ROLE zorvex_technician;
--     CREATE ROLE audit LOGIN PASSWORD '...' IN ROLE zorvex_auditor;
--
-- zorvex_technician adds records and backups and reads them: no UPDATE, DELETE or TRUNCATE,
-- so history cannot be changed from a bench. zorvex_auditor only reads.

DO $$
BEGIN
    IF NOT EXISTS (SELECT FROM pg_roles WHERE rolname = 'zorvex_technician') THEN
        CREATE ROLE zorvex_technician NOLOGIN;
    END IF;
    IF NOT EXISTS (SELECT FROM pg_roles WHERE rolname = 'zorvex_auditor') THEN
        CREATE ROLE zorvex_auditor NOLOGIN;
    END IF;
END
$$;

REVOKE ALL ON schema_version, records, backups, waiting FROM PUBLIC;
REVOKE ALL ON schema_version, records, backups, waiting FROM zorvex_technician, zorvex_auditor;

GRANT SELECT ON schema_version TO zorvex_technician, zorvex_auditor;
GRANT SELECT, INSERT ON records, backups TO zorvex_technician;
GRANT USAGE ON SEQUENCE records_id_seq, backups_id_seq TO zorvex_technician;
GRANT SELECT ON records, backups TO zorvex_auditor;
