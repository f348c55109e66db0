# A newcomer's two commands: `make demo` and `make test`. Both install what
# is missing from Debian's archive first.
# The program as a user runs it (demo, benchmarks, Valgrind) ...
BUILD      ?= build
# ... and every test, built with AddressSanitizer and UndefinedBehaviorSanitizer
# by clang, which compiles this tree in about half the time GCC takes (the
# program and the package stay with GCC, so both compilers' warnings count).
TEST_BUILD ?= build-asan
FUZZ_BUILD ?= build-fuzz
# ... and the Debian package, without tests.
DEB_BUILD  ?= build-deb
FUZZ_SECONDS ?= 60
JOBS       ?= $(shell nproc)
# Most tests wait on pseudo-terminals and the emulated adapter's pace, not on
# the processor (the whole suite uses about a minute of processor time): it
# runs five of them per core.
TEST_JOBS  ?= $(shell echo $$(( $$(nproc) * 5 )))
SUDO       := $(shell [ "$$(id -u)" = 0 ] || echo sudo)
# ccache (installed by deps) shares compiled objects between build trees and
# across rebuilds; the sloppiness lets it cache files built with the
# precompiled Qt headers. Expanded when a recipe runs, after deps.
CCACHE_LAUNCHER := "-DCMAKE_CXX_COMPILER_LAUNCHER=env;CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime;ccache"
LAUNCHER    = $(if $(shell command -v ccache),$(CCACHE_LAUNCHER))
# A warning in the project's own code is an error; WERROR=OFF looks past it.
WERROR     ?= ON
# TEST_USER=name runs the suite as that user (CI: an ordinary user, so that
# the permission cases run); its build tree is handed to that user.
TEST_USER  ?=
AS_TEST_USER = $(if $(TEST_USER),chown -R $(TEST_USER) . && runuser -u $(TEST_USER) -- env HOME=$$(getent passwd $(TEST_USER) | cut -d: -f6),)
PACKAGES   := cmake g++ make pkg-config qt6-base-dev qt6-serialport-dev qt6-tools-dev qt6-l10n-tools qt6-translations-l10n \
              libgl-dev qt6-qpa-plugins fonts-ipafont-gothic ccache mold
CLANG_PACKAGES    := clang libclang-rt-dev
# The suite runs beside a monospace font without katakana, as many desktops
# have one (Ghostscript and ImageMagick bring it): the log's columns must
# hold whatever fontconfig answers for "monospace".
TEST_PACKAGES     := fonts-noto-mono ansible-core python3-dbusmock dbus-daemon
VALGRIND_PACKAGES := valgrind
# dpkg-shlibdeps (dpkg-dev) and file find the libraries' packages.
DEB_PACKAGES      := dpkg-dev file
PACKAGE_CHECK_PACKAGES := lintian desktop-file-utils appstream man-db bash-completion zsh fish
# make test-uart: Debian's kernel under QEMU (software emulation), busybox
# and cpio for its initramfs, file to check busybox is static.
UART_PACKAGES := qemu-system-x86 linux-image-amd64 busybox-static cpio file
# The tree whose ravonelctl and ravonel-sim the guest and the host run: the
# package's build by default, as a user installs it.
UART_BUILD ?= $(DEB_BUILD)

.PHONY: deps configure build build-program test test-build test-release test-uart fuzz valgrind demo bench deb package-check clean

deps:
	@missing=$$(for p in $(PACKAGES); do dpkg-query -W -f='$${Status}' $$p 2>/dev/null | grep -q 'ok installed' || echo $$p; done); \
	if [ -n "$$missing" ]; then \
	  echo "Installing: $$missing"; \
	  $(SUDO) apt-get update -qq && DEBIAN_FRONTEND=noninteractive $(SUDO) apt-get install -y -qq $$missing; \
	fi

configure: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DRAVONEL_UNITY=ON -DRAVONEL_WERROR=$(WERROR) $(LAUNCHER)

build: configure
	cmake --build $(BUILD) -j$(JOBS)

# Only what the demo runs: the desktop program and what it links.
build-program: configure
	cmake --build $(BUILD) -j$(JOBS) --target ravonel-setup

# Every test runs in the sanitized build, so a memory fault, a leak or
# undefined behaviour fails the test that provokes it.
test: test-build
	cd $(TEST_BUILD) && $(AS_TEST_USER) ctest --output-on-failure -j$(TEST_JOBS)

test-build:
	$(MAKE) deps PACKAGES="$(PACKAGES) $(CLANG_PACKAGES) $(TEST_PACKAGES)"
	CC=clang CXX=clang++ cmake -S . -B $(TEST_BUILD) -DCMAKE_BUILD_TYPE=Debug -DRAVONEL_SANITIZE=ON -DRAVONEL_WERROR=$(WERROR) $(LAUNCHER)
	cmake --build $(TEST_BUILD) -j$(JOBS)

# The same suite against the optimised build that make demo runs.
test-release: build
	cd $(BUILD) && ctest --output-on-failure -j$(TEST_JOBS)

# The programs on Linux's own serial driver: a QEMU guest's 16550A UART with
# the emulated adapter behind it on the host (tests/uart/run.sh), a few
# minutes; UART_JOBS guests at a time (default 4).
test-uart: $(if $(filter $(DEB_BUILD),$(UART_BUILD)),deb,build)
	$(MAKE) deps PACKAGES="$(UART_PACKAGES)"
	tests/uart/run.sh $(UART_BUILD)

# Each fuzz target for FUZZ_SECONDS, as many at once as there are cores,
# built with clang.
fuzz:
	$(MAKE) deps PACKAGES="$(PACKAGES) $(CLANG_PACKAGES)"
	CC=clang CXX=clang++ cmake -S . -B $(FUZZ_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DRAVONEL_FUZZ=ON -DRAVONEL_UNITY=ON -DRAVONEL_WERROR=$(WERROR) $(LAUNCHER)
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
	$(BUILD)/bench/several_bench

# The two binary packages of the release build (Debian's hardening flags, no
# tests) in $(DEB_BUILD)/, made by CPack's DEB generator: ravonelctl and
# ravonel-setup.
deb: export DEB_BUILD_MAINT_OPTIONS = hardening=+all
deb:
	$(MAKE) deps PACKAGES="$(PACKAGES) $(DEB_PACKAGES)"
	CXXFLAGS="$$(dpkg-buildflags --get CXXFLAGS) $$(dpkg-buildflags --get CPPFLAGS)" \
	LDFLAGS="$$(dpkg-buildflags --get LDFLAGS)" \
	cmake -S . -B $(DEB_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF -DRAVONEL_UNITY=ON \
	  -DCMAKE_INSTALL_PREFIX=/usr $(LAUNCHER)
	cmake --build $(DEB_BUILD) -j$(JOBS)
	rm -f $(DEB_BUILD)/*.deb
	cd $(DEB_BUILD) && umask 022 && cpack -G DEB

# Builds the packages and checks both: contents, Depends and Recommends,
# lintian, one version everywhere, menu entry, metainfo, manual pages,
# completion.
package-check: deb
	$(MAKE) deps PACKAGES="$(PACKAGE_CHECK_PACKAGES)"
	tests/package/check.sh $(DEB_BUILD)

demo: build-program
	$(BUILD)/src/app/ravonel-setup --demo

clean:
	rm -rf $(BUILD) $(TEST_BUILD) $(FUZZ_BUILD) $(DEB_BUILD)
