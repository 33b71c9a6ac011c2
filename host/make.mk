# The desktop host: `make host` builds build/host/quillowmeade (and the desktop-test host beside it).
HOST_BUILD := $(BUILD)/host

.PHONY: host test-host test-desktop bench-host

host: web keys
	@cmake -S host -B $(HOST_BUILD) -G Ninja -DQUILLOWMEADE_CONFIG=$(QUILLOWMEADE_CONFIG) >/dev/null
	@cmake --build $(HOST_BUILD) -j2

BUILD_TARGETS += host

# Native unit tests of the host's core (no window).
test-host: host
	@cd $(HOST_BUILD) && ctest --output-on-failure -j2

# The real executable under Xvfb, driven through its test build.
test-desktop: host backend
	@e2e/desktop/run.sh $(HOST_BUILD)

bench-host: host
	@bench/host/run.sh $(HOST_BUILD)

TEST_SUITES += test-host test-desktop
