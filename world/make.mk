# The world in a real browser: the first loop played in Chromium against the built bundle, and the
# frame-time benchmark of the map scene.
.PHONY: test-browser bench-world

# Runs e2e/browser/*.test.mjs with node's test runner (it prints its own summary line) through the suite's
# runner, which starts one static server, one Chromium and one throw-away backend for all of them; the
# launcher test reads the published content. BROWSER_TESTS picks some files.
test-browser: web backend content
	@QM_GATEWAY_BUILD=$(GATEWAY_BUILD) node e2e/browser/run.mjs $(BROWSER_TESTS)

TEST_SUITES += test-browser

# Frame times on the farm and in town (and with the reeling game over the farm) at 1280 × 720 in software-rendered WebGL, and the time to the first
# map: in Chromium, then in the desktop window (the host's test build under Xvfb).
bench-world: web host backend
	@node bench/world/frameTimes.mjs
	@node bench/world/fishingFrames.mjs
	@e2e/desktop/with-backend.sh node bench/world/desktopFrameTimes.mjs $(BUILD)/host

# The mine: generation time of each of the 20 floors, and frame times on a floor beside the farm's.
.PHONY: bench-mine
bench-mine: web
	@node bench/world/mineFloors.mjs
