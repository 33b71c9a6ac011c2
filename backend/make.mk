# The local backend: SQL migrations and their pgTAP tests, the gateway, the cluster scripts.
.PHONY: test-sql

# pgTAP suite against a throw-away cluster (started and removed by the runner) and the history checks
# (applied twice, migrations alone, upgraded from an earlier set), then checks that the reference data still
# matches the game's maps and item tables and that every re-runnable step is shipped in a migration.
test-sql: deps
	@backend/tests/run.sh
	@backend/local/world-reference.sh --check
	@backend/local/repeatable.sh check

TEST_SUITES += test-sql

.PHONY: backend test-gateway
GATEWAY_BUILD := $(BUILD)/backend/gateway

# The gateway (C++20): configured once, rebuilt by ninja when sources change.
backend: deps
	@cmake -S backend/gateway -B $(GATEWAY_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
	@cmake --build $(GATEWAY_BUILD) -j2
	@echo "[build] gateway in $(GATEWAY_BUILD)/quillowmeade-gateway"

BUILD_TARGETS += backend

# Unit tests (ctest), then the real supabase-js against a throw-away cluster and gateway.
test-gateway: backend
	@QM_GATEWAY_BUILD=$(GATEWAY_BUILD) backend/gateway/tests/run.sh

TEST_SUITES += test-gateway

.PHONY: bench-backend
# Procedure throughput and latency through the gateway beside libpq, and presence fan-out.
bench-backend: backend
	@bench/backend/run.sh $(GATEWAY_BUILD)
