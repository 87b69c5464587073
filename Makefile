# Everyday entry points. `make demo` and `make test` do all the set-up on a fresh machine.
JOBS ?= $(shell nproc)
ZYN3 = build/default/app/zyn3

.PHONY: bootstrap build build-asan demo test bench fuzz clean

bootstrap:
	@scripts/bootstrap

build: bootstrap
	@cmake --preset default >/dev/null
	@cmake --build --preset default -j $(JOBS)

build-asan: bootstrap
	@cmake --preset asan >/dev/null
	@cmake --build --preset asan -j $(JOBS)

demo: build
	$(ZYN3) run examples/tour.lsp

test: build build-asan
	scripts/check-layers
	ctest --preset default -j $(JOBS)
	ASAN_OPTIONS=detect_leaks=1 ctest --preset asan -j $(JOBS)
	scripts/run-benchmarks --tiny build/default

bench: build
	scripts/run-benchmarks build/default

fuzz:
	@scripts/bootstrap --fuzz
	@cmake --preset fuzz >/dev/null
	@cmake --build --preset fuzz -j $(JOBS) --target fuzz_all
	scripts/run-fuzzers build/fuzz $${FUZZ_SECONDS:-60}

clean:
	rm -rf build
