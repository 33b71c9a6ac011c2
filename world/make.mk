# The world in a real browser: the first loop played in Chromium against the built bundle, and the
# frame-time benchmark of the map scene.
.PHONY: test-browser bench-world

# Runs e2e/browser/*.test.mjs with node's test runner (it prints its own summary line); the launcher test
# reads the published content, the account test starts a gateway of its own.
test-browser: web backend content
	@node --test e2e/browser/

TEST_SUITES += test-browser

# Frame times on the farm and in town at 1280 × 720 in software-rendered WebGL, and the time to the first
# map: in Chromium, then in the desktop window (the host's test build under Xvfb).
bench-world: web host backend
	@node bench/world/frameTimes.mjs
	@e2e/desktop/with-backend.sh node bench/world/desktopFrameTimes.mjs $(BUILD)/host

# The mine: generation time of each of the 20 floors, and frame times on a floor beside the farm's.
.PHONY: bench-mine
bench-mine: web
	@node bench/world/mineFloors.mjs
