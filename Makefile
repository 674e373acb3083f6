# The two commands of the README:
#   make run   installs what is missing, builds, and starts the program
#   make test  installs what is missing, builds twice (release with warnings as errors,
#              address and undefined-behaviour sanitizers) and runs every test in both builds
BUILD ?= build
GENERATOR := -G Ninja
RELEASE := $(BUILD)/release
ASAN := $(BUILD)/asan

.PHONY: run test deps release asan test-release test-asan clean

run: deps release
	$(RELEASE)/bin/korvanectl --dir $(RELEASE)/bin profiles

test: deps test-release test-asan

deps:
	@scripts/install-deps

release:
	@cmake -S . -B $(RELEASE) $(GENERATOR) -DCMAKE_BUILD_TYPE=Release -DKORVANE_WERROR=ON >/dev/null
	@cmake --build $(RELEASE)

asan:
	@cmake -S . -B $(ASAN) $(GENERATOR) -DCMAKE_BUILD_TYPE=Debug -DKORVANE_SANITIZE=ON -DKORVANE_WERROR=ON -DKORVANE_BENCH=OFF >/dev/null
	@cmake --build $(ASAN)

test-release: release
	cd $(RELEASE) && ctest --output-on-failure

test-asan: asan
	cd $(ASAN) && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 ctest --output-on-failure

clean:
	rm -rf $(BUILD)
