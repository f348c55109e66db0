# A newcomer's two commands: `make demo` and `make test`. Both install what
# is missing from Debian's archive first.
# The program as a user runs it (demo, benchmarks, Valgrind) ...
BUILD      ?= build
# ... and every test, built with AddressSanitizer and UndefinedBehaviorSanitizer.
TEST_BUILD ?= build-asan
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 60
JOBS       ?= $(shell nproc)
SUDO       := $(shell [ "$$(id -u)" = 0 ] || echo sudo)
# ccache, when the machine has it, shares compiled objects between build trees.
LAUNCHER   := $(shell command -v ccache >/dev/null 2>&1 && echo -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
PACKAGES   := cmake g++ make pkg-config qt6-base-dev qt6-serialport-dev qt6-translations-l10n \
              libgl-dev qt6-qpa-plugins fonts-ipafont-gothic
FUZZ_PACKAGES     := clang libclang-rt-dev
VALGRIND_PACKAGES := valgrind

.PHONY: deps configure build test test-release fuzz valgrind demo bench clean

deps:
	@missing=$$(for p in $(PACKAGES); do dpkg-query -W -f='$${Status}' $$p 2>/dev/null | grep -q 'ok installed' || echo $$p; done); \
	if [ -n "$$missing" ]; then \
	  echo "Installing: $$missing"; \
	  $(SUDO) apt-get update -qq && DEBIAN_FRONTEND=noninteractive $(SUDO) apt-get install -y -qq $$missing; \
	fi

configure: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(LAUNCHER)

build: configure
	cmake --build $(BUILD) -j$(JOBS)

# Every test runs in the sanitized build, so a memory fault, a leak or
# undefined behaviour fails the test that provokes it.
test: deps
	cmake -S . -B $(TEST_BUILD) -DCMAKE_BUILD_TYPE=Debug -DRAVONEL_SANITIZE=ON $(LAUNCHER)
	cmake --build $(TEST_BUILD) -j$(JOBS)
	cd $(TEST_BUILD) && ctest --output-on-failure -j$(JOBS)

# The same suite against the optimised build that make demo runs.
test-release: build
	cd $(BUILD) && ctest --output-on-failure -j$(JOBS)

# Each fuzz target for FUZZ_SECONDS, one after another, built with clang.
fuzz:
	$(MAKE) deps PACKAGES="$(PACKAGES) $(FUZZ_PACKAGES)"
	CC=clang CXX=clang++ cmake -S . -B $(FUZZ_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DRAVONEL_FUZZ=ON $(LAUNCHER)
	cmake --build $(FUZZ_BUILD) -j$(JOBS) --target fuzz_targets
	fuzz/run.sh $(FUZZ_BUILD) $(FUZZ_SECONDS)

# The link, settings and command-line tests under Valgrind's memcheck.
valgrind: build
	$(MAKE) deps PACKAGES="$(PACKAGES) $(VALGRIND_PACKAGES)"
	tests/valgrind.sh $(BUILD)

bench: build
	$(BUILD)/bench/link_bench
	$(BUILD)/bench/read_bench
	$(BUILD)/bench/startup_bench
	$(BUILD)/bench/update_bench
	$(BUILD)/bench/apply_bench

demo: build
	$(BUILD)/src/app/ravonel-setup --demo

clean:
	rm -rf $(BUILD) $(TEST_BUILD) $(FUZZ_BUILD)
