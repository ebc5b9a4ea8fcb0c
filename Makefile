# The two commands of the README: `make play` and `make test`.
.PHONY: deps play test test-debug test-asan build-release bench clean

deps:
	@bash scripts/deps.sh

build-release: deps
	cmake --preset release
	cmake --build --preset release

# The game from its program folder, where card.csv, the pictures and
# output.csv lie beside it.
play: build-release
	cd build/release/bin && ./grendax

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
