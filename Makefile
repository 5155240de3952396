# The two commands of the README: `make run` and `make test`.  Both install
# what is missing on a Debian machine first.

PACKAGES := build-essential cmake pkg-config libncurses-dev libgtest-dev libgmock-dev \
            libvterm-dev libbenchmark-dev libsdl2-dev libpng-dev libfreetype-dev \
            fonts-liberation2 fonts-dejavu-core xfonts-100dpi xfonts-terminus fonts-spleen \
            hershey-fonts-data libcups2-dev cups clang libclang-rt-14-dev libchafa-dev
JOBS := $(shell nproc 2>/dev/null || echo 4)

FUZZ_SECONDS ?= 10

.PHONY: setup build build-sanitize build-fuzz run test fuzz bench clean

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

build-fuzz: setup
	cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=Debug -DFUZZ=ON \
	  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ >/dev/null
	cmake --build build-fuzz -j$(JOBS) --target fuzzers

# Each fuzzer gets a short run from its seed corpus on every test.
fuzz: build-fuzz
	@for f in fuzz_register_dump fuzz_config fuzz_edit_fields; do \
	  mkdir -p build-fuzz/corpus/$$f; \
	  echo "fuzzing $$f for $(FUZZ_SECONDS) s"; \
	  ./build-fuzz/fuzz/$$f -max_total_time=$(FUZZ_SECONDS) \
	    $(CURDIR)/build-fuzz/corpus/$$f $(CURDIR)/tests/fuzz/seeds/$$f >build-fuzz/$$f.log 2>&1 \
	    || { tail -n 40 build-fuzz/$$f.log; exit 1; }; \
	  tail -n 1 build-fuzz/$$f.log; \
	done

run: build
	mkdir -p build/run
	cd build/run && ../bin/veltrane

test: build build-sanitize build-fuzz
	$(MAKE) --no-print-directory fuzz
	cd build && ctest --output-on-failure -j$(JOBS)
	cd build-sanitize && ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
	  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 ctest --output-on-failure -j$(JOBS)

bench: build
	./build/bin/bench_figures

clean:
	rm -rf build build-sanitize build-fuzz
