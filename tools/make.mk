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

# libFuzzer runs of the delivery parsers (clang): a bounded run with the tests, a longer one as a bench.
FUZZ_BUILD := $(BUILD)/fuzz
FUZZ := $(FUZZ_BUILD)/quillowmeade-delivery-fuzz
.PHONY: fuzz-build test-fuzz bench-fuzz
fuzz-build: keys
	@CC=clang CXX=clang++ cmake -S host/fuzz -B $(FUZZ_BUILD) -G Ninja >/dev/null
	@cmake --build $(FUZZ_BUILD) -j2
	@rm -rf $(FUZZ_BUILD)/corpus && host/fuzz/seeds.sh $(FUZZ_BUILD)/corpus $(RELEASE_TOOL) $(KEYS_DIR)

test-fuzz: fuzz-build
	@$(FUZZ) -runs=100000 -seed=1 -max_len=16384 $(FUZZ_BUILD)/corpus 2>&1 | tail -n 2

bench-fuzz: fuzz-build
	@$(FUZZ) -max_total_time=300 -max_len=65536 -print_final_stats=1 $(FUZZ_BUILD)/corpus 2>&1 | tail -n 12

TEST_SUITES += test-fuzz
