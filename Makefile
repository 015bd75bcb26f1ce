# The two commands of the README: `make run` and `make test`. Both install what is missing first.
BUILD ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?= -DCMAKE_BUILD_TYPE=RelWithDebInfo

.PHONY: deps configure build run test bench bench-store fuzz fuzz-ci clean

deps:
	@scripts/install-deps.sh

configure: deps
	cmake -S . -B $(BUILD) -G Ninja $(CMAKE_FLAGS)

build: configure
	cmake --build $(BUILD) -j $(JOBS)

run: build
	@scripts/run-app.sh $(BUILD)

# The fuzz run comes first so that CTest's summary is the last thing printed.
test: build
	fuzz/run.sh 30
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

bench: bench-store
	@for script in bench/*/run.sh; do "$$script" $(BUILD) || exit 1; done

bench-store: build
	$(BUILD)/bench/store/store_bench

fuzz: deps
	fuzz/run.sh 60

clean:
	rm -rf $(BUILD)
