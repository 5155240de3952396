# The two commands of the README: `make run` and `make test`.  Both install
# what is missing on a Debian machine first.

PACKAGES := build-essential cmake pkg-config libncurses-dev libgtest-dev libgmock-dev \
            libvterm-dev libbenchmark-dev
JOBS := $(shell nproc 2>/dev/null || echo 4)

.PHONY: setup build build-sanitize run test bench clean

setup:
	@missing=""; \
	for p in $(PACKAGES); do \
	  dpkg-query -W -f='$${Status}' $$p 2>/dev/null | grep -q 'install ok installed' || missing="$$missing $$p"; \
	done; \
	if [ -n "$$missing" ]; then \
	  sudo=""; [ "$$(id -u)" -eq 0 ] || sudo=sudo; \
	  echo "Installing:$$missing"; \
	  $$sudo apt-get update -qq && DEBIAN_FRONTEND=noninteractive $$sudo apt-get install -y -qq $$missing; \
	fi

build: setup
	cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
	cmake --build build -j$(JOBS)

build-sanitize: setup
	cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=Debug -DSANITIZE=ON >/dev/null
	cmake --build build-sanitize -j$(JOBS)

run: build
	mkdir -p build/run
	cd build/run && ../bin/veltrane

test: build build-sanitize
	cd build && ctest --output-on-failure -j$(JOBS)
	cd build-sanitize && ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
	  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 ctest --output-on-failure -j$(JOBS)

bench: build
	./build/bin/bench_figures

clean:
	rm -rf build build-sanitize
