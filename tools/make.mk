# The publishing tool (tools/release): the local signing keys, and the content version and app
# releases the local gateway serves from dist/content and dist/updates.
RELEASE_BUILD := $(BUILD)/release
RELEASE_TOOL := $(RELEASE_BUILD)/quillowmeade-release
KEYS_DIR := $(BUILD)/keys
CONTENT_DIR := $(ROOT)/dist/content
UPDATES_DIR := $(ROOT)/dist/updates
config_value = $(shell node -p "require('$(ROOT)/$(QUILLOWMEADE_CONFIG)').$(1)")

.PHONY: release-tool keys content

release-tool: deps
	@cmake -S tools/release -B $(RELEASE_BUILD) -G Ninja >/dev/null
	@cmake --build $(RELEASE_BUILD) -j2

# Made once per machine; the secrets stay in build/keys (0600) and are never committed.
keys: release-tool
	@$(RELEASE_TOOL) keys --dir $(KEYS_DIR)

# Publishes assets/ as the current content version (nothing new when no file changed).
content: keys
	@$(RELEASE_TOOL) content --keys $(KEYS_DIR) --source assets --prefix /assets --out $(CONTENT_DIR) \
	  --origin "$(call config_value,contentOrigin)" --channel "$(call config_value,contentChannel)"

# The web bundle compiles in the content key (config "@local": build/keys/public.json).
web: keys

BUILD_TARGETS += content

# Content delivery figures: verify and apply the whole game's assets, cold and cached; a one-file change.
.PHONY: bench-delivery
bench-delivery: keys
	@bench/delivery/run.sh $(RELEASE_BUILD)

# libFuzzer runs (clang, address and undefined-behaviour sanitizers): the delivery parsers (seeded with
# freshly published inputs), the host's page and network readers and the gateway's readers of outside
# input (seeded from their committed corpora). make test-fuzz runs each for a bounded number of inputs
# with the tests; make fuzz runs each for FUZZ_SECONDS and prints executions and crashes.
FUZZ_BUILD := $(BUILD)/fuzz
FUZZ := $(FUZZ_BUILD)/quillowmeade-delivery-fuzz
HOST_FUZZ := $(FUZZ_BUILD)/quillowmeade-host-fuzz
GATEWAY_FUZZ_BUILD := $(BUILD)/gateway-fuzz
GATEWAY_FUZZ := $(GATEWAY_FUZZ_BUILD)/quillowmeade-gateway-fuzz
FUZZ_SECONDS ?= 300
.PHONY: fuzz-build test-fuzz bench-fuzz fuzz
fuzz-build: keys
	@CC=clang CXX=clang++ cmake -S host/fuzz -B $(FUZZ_BUILD) -G Ninja >/dev/null
	@cmake --build $(FUZZ_BUILD) -j2
	@CC=clang CXX=clang++ cmake -S backend/gateway/fuzz -B $(GATEWAY_FUZZ_BUILD) -G Ninja >/dev/null
	@cmake --build $(GATEWAY_FUZZ_BUILD) -j2
	@rm -rf $(FUZZ_BUILD)/corpus && host/fuzz/seeds.sh $(FUZZ_BUILD)/corpus $(RELEASE_TOOL) $(KEYS_DIR)

test-fuzz: fuzz-build
	@$(FUZZ) -runs=100000 -seed=1 -max_len=16384 $(FUZZ_BUILD)/corpus 2>&1 | tail -n 2
	@tools/fuzz/run.sh host $(HOST_FUZZ) host/fuzz/corpus $(FUZZ_BUILD)/host-test -runs=20000 -seed=1 -max_len=4096
	@tools/fuzz/run.sh gateway $(GATEWAY_FUZZ) backend/gateway/fuzz/corpus $(GATEWAY_FUZZ_BUILD)/test -runs=20000 -seed=1 -max_len=4096

bench-fuzz: fuzz-build
	@$(FUZZ) -max_total_time=300 -max_len=65536 -print_final_stats=1 $(FUZZ_BUILD)/corpus 2>&1 | tail -n 12

fuzz: fuzz-build
	@tools/fuzz/run.sh delivery $(FUZZ) $(FUZZ_BUILD)/corpus $(FUZZ_BUILD)/delivery-long -max_total_time=$(FUZZ_SECONDS) -max_len=65536
	@tools/fuzz/run.sh host $(HOST_FUZZ) host/fuzz/corpus $(FUZZ_BUILD)/host-long -max_total_time=$(FUZZ_SECONDS) -max_len=65536
	@tools/fuzz/run.sh gateway $(GATEWAY_FUZZ) backend/gateway/fuzz/corpus $(GATEWAY_FUZZ_BUILD)/long -max_total_time=$(FUZZ_SECONDS) -max_len=262144

TEST_SUITES += test-fuzz
