# `make test` builds and runs every test; `make bench` runs the benchmarks.
.PHONY: deps test test-debug test-asan build-release bench clean

deps:
	@bash scripts/deps.sh

build-release: deps
	cmake --preset release
	cmake --build --preset release

test: test-debug test-asan

test-debug: deps
	cmake --preset debug
	cmake --build --preset debug
	ctest --preset debug

test-asan: deps
	cmake --preset asan
	cmake --build --preset asan
	ctest --preset asan

bench: build-release
	bash scripts/bench.sh

clean:
	rm -rf build
