# The local backend: SQL migrations and their pgTAP tests, the gateway, the cluster scripts.
.PHONY: test-sql

# pgTAP suite against a throw-away cluster (started and removed by the runner).
test-sql: deps
	@backend/tests/run.sh

TEST_SUITES += test-sql
