# The commands of the README: `make run`, `make install` and `make test`.
# Each installs what it needs and is missing on a Debian machine first.

# Building and running the programs.
RUN_PACKAGES := build-essential cmake pkg-config libncurses-dev libpng-dev libfreetype-dev \
                libsdl2-dev libcups2-dev libchafa-dev libgmp-dev \
                fonts-liberation2 fonts-dejavu-core xfonts-100dpi xfonts-terminus fonts-spleen \
                hershey-fonts-data
# The tests on top: GoogleTest, the terminal emulator of the end-to-end tests,
# a print server of their own, clang and its libFuzzer for the fuzzers, and
# the real terminals the pictures are tested in (under an X server of their
# own, typed into with xdotool, read back with xwd; xterm's fonts).
TEST_PACKAGES := $(RUN_PACKAGES) libgtest-dev libgmock-dev libvterm-dev cups clang \
                 libclang-rt-14-dev xvfb xterm kitty mlterm xdotool x11-apps xfonts-base
JOBS := $(shell nproc 2>/dev/null || echo 4)
PREFIX ?= /usr/local

.PHONY: setup setup-test build build-run build-install build-release build-release-tests \
        build-sanitize build-fuzz run install test fuzz bench release-check clean

# install_missing <packages>: apt-get install of those not installed yet.
define install_missing
	@missing=""; \
	for p in $(1); do \
	  dpkg-query -W -f='$${Status}' $$p 2>/dev/null | grep -q 'install ok installed' || missing="$$missing $$p"; \
	done; \
	if [ -n "$$missing" ]; then \
	  sudo=""; [ "$$(id -u)" -eq 0 ] || sudo=sudo; \
	  echo "Installing:$$missing"; \
	  $$sudo apt-get update -qq && DEBIAN_FRONTEND=noninteractive $$sudo apt-get install -y -qq $$missing; \
	fi
endef

setup:
	$(call install_missing,$(RUN_PACKAGES))

setup-test:
	$(call install_missing,$(TEST_PACKAGES))

# The programs alone, as a user or a packager builds them: no tests, and a
# newer compiler's warnings do not stop the build.
build-run: setup
	cmake -S . -B build-run -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF >/dev/null
	cmake --build build-run -j$(JOBS)

# What `make install` installs: optimised, and stripped on the way in.
build-install: setup
	cmake -S . -B build-install -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
	cmake --build build-install -j$(JOBS)

# The development tree: programs, tests and benchmark, warnings as errors.
build: setup-test
	cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DWERROR=ON >/dev/null
	cmake --build build -j$(JOBS)

build-sanitize: setup-test
	cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=Debug -DSANITIZE=ON -DWERROR=ON >/dev/null
	cmake --build build-sanitize -j$(JOBS)

build-fuzz: setup-test
	cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=Debug -DFUZZ=ON -DWERROR=ON \
	  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ >/dev/null
	cmake --build build-fuzz -j$(JOBS) --target fuzzers

# Each fuzzer runs from its seeds for the time tests/fuzz/CMakeLists.txt gives it.
fuzz: build-fuzz
	rm -f build-fuzz/fuzz/*.summary
	cd build-fuzz && ctest -L fuzz --output-on-failure -j$(JOBS)
	@cat build-fuzz/fuzz/*.summary

run: build-run
	mkdir -p build-run/run
	cd build-run/run && ../bin/veltrane

install: build-install
	cmake --install build-install --prefix "$(PREFIX)" --strip

# Under the sanitizers the real-terminal pictures run in kitty alone, where
# the program shrinks them; xterm's and mlterm's take the same unshrunk path
# and are tried in build/, which keeps the whole run short.
test: build build-sanitize build-fuzz
	$(MAKE) --no-print-directory fuzz
	cd build && ctest --output-on-failure -j$(JOBS)
	cd build-sanitize && ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
	  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 ctest --output-on-failure -j$(JOBS) \
	  -E '^e2e\.(Xterm|Mlterm)'

# CI on top of `make test`: an optimised build of the programs alone, with
# warnings as errors and GoogleTest out of reach, so neither a warning at -O3
# nor a test requirement can creep into what users build.
build-release: setup
	cmake -S . -B build-release -DCMAKE_BUILD_TYPE=Release -DWERROR=ON -DBUILD_TESTING=OFF \
	  -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON >/dev/null
	cmake --build build-release -j$(JOBS)

# The tests too, optimised by GCC with warnings as errors: at -O3 GCC warns
# of what it does not see in the builds of `make test`.  The unit tests then
# run, for what only the optimiser brings out; the end-to-end tests are left
# to `make test`.
build-release-tests: setup-test
	cmake -S . -B build-release-tests -DCMAKE_BUILD_TYPE=Release -DWERROR=ON \
	  -DCMAKE_C_COMPILER=gcc -DCMAKE_CXX_COMPILER=g++ >/dev/null
	cmake --build build-release-tests -j$(JOBS)

release-check: build-release build-release-tests
	cd build-release-tests && ctest --output-on-failure -j$(JOBS) -E '^(e2e|keystream)\.'

# The programs' figures beside dialog's and over a long session, then the
# graphics screens'.
bench: build
	./build/bin/bench_figures
	./build/bin/bench_graphics

clean:
	rm -rf build build-run build-install build-release build-release-tests build-sanitize build-fuzz
