# The two commands of the README, `make play` and `make test`, and `make bench`.
.PHONY: deps deps-play play test test-relwithdebinfo test-asan bench clean

# What developing needs: the tests, the benchmarks, the end-to-end test.
deps:
	@bash scripts/deps.sh

# What building and playing the game needs, and nothing more.
deps-play:
	@bash scripts/deps.sh play

# Only the game and the artwork it loads, with warnings shown but not fatal;
# it runs from its program folder, where card.csv, the pictures and
# output.csv lie beside it.
play: deps-play
	cmake --preset release
	cmake --build --preset release
	cd build/release/bin && ./grendax

test: test-relwithdebinfo test-asan

test-relwithdebinfo: deps
	cmake --preset relwithdebinfo
	cmake --build --preset relwithdebinfo
	ctest --preset relwithdebinfo

test-asan: deps
	cmake --preset asan
	cmake --build --preset asan
	ctest --preset asan

# The benchmarks, built in Release without the tests, then run.
bench: deps
	cmake --preset bench
	cmake --build --preset bench
	bash scripts/bench.sh

clean:
	rm -rf build
