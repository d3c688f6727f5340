# The two commands of the quick start:
#   make run    installs what is missing, builds, and starts Korvan on the current display
#   make test   installs what is missing, builds, and runs every test (X11 ones under Xvfb)
# Further targets: make build, make bench.

MAKEFLAGS += --no-print-directory
JOBS  ?= $(shell nproc)
BUILD ?= build
XVFB  := xvfb-run -a -s "-screen 0 1024x768x24"

.PHONY: run test build bench deps clean

deps:
	@bash scripts/install-deps.sh

build: deps
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release >/dev/null
	@cmake --build $(BUILD) -j $(JOBS)

run: build
	@if [ -z "$$DISPLAY" ]; then \
	  echo "Korvan needs an X display: DISPLAY is not set (start an X session, or ssh -X)." >&2; \
	  exit 1; \
	fi
	@$(BUILD)/frontend/Korvan

test: build
	@$(XVFB) ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)
	@echo "== every test again, under AddressSanitizer + UndefinedBehaviorSanitizer (X11 ones under Xvfb)"
	@cmake -S . -B $(BUILD)-asan -DCMAKE_BUILD_TYPE=Debug -DKORVAN_SANITIZE=ON >/dev/null
	@cmake --build $(BUILD)-asan -j $(JOBS)
	@$(XVFB) ctest --test-dir $(BUILD)-asan --output-on-failure -j $(JOBS)
	@echo "== threaded tests under ThreadSanitizer"
	@cmake -S . -B $(BUILD)-tsan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKORVAN_TSAN=ON -DKORVAN_X11_TESTS=OFF >/dev/null
	@cmake --build $(BUILD)-tsan -j $(JOBS)
	@ctest --test-dir $(BUILD)-tsan --output-on-failure -L threads --no-tests=ignore

bench: build
	@if [ -x $(BUILD)/bench/korvan_perft ]; then $(BUILD)/bench/korvan_perft; fi
	@if [ -x $(BUILD)/bench/korvan_bench ]; then $(BUILD)/bench/korvan_bench; fi

clean:
	rm -rf $(BUILD) $(BUILD)-asan $(BUILD)-tsan
