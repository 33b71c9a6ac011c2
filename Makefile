# Quillowmeade: `make play` opens the game, `make test` runs every suite.
# Each subsystem adds its own build and test targets in its make.mk (host/make.mk, backend/make.mk, …).
SHELL := /bin/bash
.DEFAULT_GOAL := play
ROOT := $(abspath .)
BUILD := $(ROOT)/build
export QUILLOWMEADE_CONFIG ?= config/local.json

BUILD_TARGETS :=
TEST_SUITES :=
PLAY_SERVICES_START :=
PLAY_SERVICES_STOP :=

.PHONY: play test deps web build test-web clean

deps:
	@tools/setup/install-deps.sh

web: deps
	@npx vite build --logLevel warn
	@echo "[build] web bundle in dist/web ($$(find dist/web -type f | wc -l) files)"

BUILD_TARGETS += web

include $(sort $(wildcard */make.mk))

build: $(BUILD_TARGETS)

# Web unit tests, type checks and lint of every TypeScript folder.
test-web: deps
	npx tsc --noEmit -p tsconfig.json
	npx eslint --max-warnings 0 .
	npx vitest run

TEST_SUITES := test-web $(TEST_SUITES)

# Runs every suite even when one fails, then reports which failed. `build` made everything once: the suites
# take it as it is (-o) instead of each bundling the web build and configuring the native builds again.
test: build
	@failed=(); passed=0; for suite in $(TEST_SUITES); do \
	  echo "=== $$suite"; \
	  if $(MAKE) --no-print-directory $(foreach t,deps $(BUILD_TARGETS),-o $(t)) $$suite; then passed=$$((passed + 1)); else failed+=($$suite); fi; \
	done; \
	if ((($${#failed[@]}))); then echo "failed suites: $${failed[*]}"; fi; \
	echo "suites: $$passed passed, $${#failed[@]} failed"; \
	((($${#failed[@]} == 0)))

play: build
	@tools/setup/play.sh

clean:
	rm -rf build dist
