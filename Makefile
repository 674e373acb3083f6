# The two commands of the README:
#   make run   installs what is missing, builds the two programs and their data, and starts
#              korvane
#   make test  installs what is missing, builds twice (release with warnings as errors,
#              address and undefined-behaviour sanitizers) and runs every test in both builds,
#              and runs each libFuzzer target briefly (clang build of the fuzz targets only)
#   make fuzz  runs each libFuzzer target longer (FUZZ_SECONDS each) and prints its coverage
BUILD ?= build
GENERATOR := -G Ninja
RELEASE := $(BUILD)/release
ASAN := $(BUILD)/asan
FUZZ := $(BUILD)/fuzz
# Tests run side by side: the end-to-end journeys spend most of their time waiting on the
# program (about a fifth of their wall time is CPU), each in its own private X session.
TEST_JOBS ?= 4

.PHONY: run test deps configure-release programs release asan test-release test-asan fuzz-build \
	test-fuzz fuzz package clean

# Starts the tray program from the build tree, with the simulated receiver when no mouse is
# plugged in. Without a display it says so and shows the receiver's status instead.
BIN := $(RELEASE)/bin

run: deps programs
	@if $(BIN)/korvanectl status >/dev/null 2>&1; then simulate=; else \
		simulate=--simulate; echo "No receiver plugged in: korvane uses the simulated one."; fi; \
	if [ -n "$$DISPLAY$$WAYLAND_DISPLAY" ]; then exec $(BIN)/korvane $$simulate; else \
		echo "No display (neither DISPLAY nor WAYLAND_DISPLAY is set): showing the receiver's status instead."; \
		$(BIN)/korvanectl $$simulate status; fi

# One build at a time, release first; its tests run while the fuzz and sanitizer builds compile
# (at a lower priority, so that the waiting journeys get the processor when they need it), and
# the sanitizer build's tests last. Each part's output shows when it ends.
test: deps
	@echo "make test: the release build, then its tests beside the fuzz and sanitizer builds, then the sanitizer build's tests"
	@$(MAKE) --no-print-directory -j4 --output-sync=target TEST_PIPELINE=1 \
		test-release test-fuzz test-asan

ifdef TEST_PIPELINE
fuzz-build: | release
asan: | fuzz-build
LATER_BUILD := nice -n 10
endif

deps:
	@scripts/install-deps

configure-release:
	@cmake -S . -B $(RELEASE) $(GENERATOR) -DCMAKE_BUILD_TYPE=Release -DKORVANE_WERROR=ON >/dev/null

# Only what `run` starts: the two programs and their data.
programs: configure-release
	@cmake --build $(RELEASE) --target programs

release: configure-release
	@cmake --build $(RELEASE)

asan:
	@cmake -S . -B $(ASAN) $(GENERATOR) -DCMAKE_BUILD_TYPE=Debug -DKORVANE_SANITIZE=ON -DKORVANE_WERROR=ON -DKORVANE_BENCH=OFF >/dev/null
	@$(LATER_BUILD) cmake --build $(ASAN)

test-release: release
	cd $(RELEASE) && ctest --output-on-failure -j $(TEST_JOBS)

test-asan: asan
	cd $(ASAN) && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
		ctest --output-on-failure -j $(TEST_JOBS)

fuzz-build:
	@cmake -S . -B $(FUZZ) $(GENERATOR) -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
		-DCMAKE_BUILD_TYPE=RelWithDebInfo -DKORVANE_FUZZ=ON -DKORVANE_SANITIZE=ON \
		-DKORVANE_BENCH=OFF >/dev/null
	@$(LATER_BUILD) cmake --build $(FUZZ) --target korvane_fuzz

test-fuzz: fuzz-build
	cd $(FUZZ) && ctest -L libfuzzer --output-on-failure

# Each libFuzzer target for FUZZ_SECONDS, going on from the inputs that earlier runs kept
# (BUILD/fuzz/tests/fuzz/corpus_NAME); prints the line of its end: executions, coverage (cov:)
# and features (ft:). A target that finds a fault stops the run with its output.
FUZZ_SECONDS ?= 300

fuzz: deps fuzz-build
	@for target in $(FUZZ)/bin/fuzz_*; do \
		name=$${target##*/fuzz_}; \
		case $$name in *_replay) continue ;; esac; \
		scratch=$(FUZZ)/tests/fuzz/corpus_$$name; log=$(FUZZ)/fuzz_$$name.log; \
		mkdir -p $$scratch; \
		$$target -max_total_time=$(FUZZ_SECONDS) -rss_limit_mb=3072 $$scratch \
			tests/fuzz/corpus/$$name >$$log 2>&1 || { tail -n 60 $$log; exit 1; }; \
		printf '%-20s %s\n' "$$name" "$$(grep -E '^#[0-9]+[[:space:]]+DONE' $$log | tail -n 1)"; \
	done

# The Debian package of the release build (build/release/korvane_VERSION_ARCH.deb), and the
# list of its files.
package: release
	cd $(RELEASE) && rm -f korvane_*.deb && cpack -G DEB >/dev/null && dpkg-deb -c korvane_*.deb

clean:
	rm -rf $(BUILD)
