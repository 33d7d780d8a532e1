# Tavelon: `make run` and `make test` work on a fresh Debian 12 machine as root.
SHELL := /bin/bash
JOBS ?= 2
BUILD := build
HOST_BUILD := $(BUILD)/host
SERVER_BUILD := $(BUILD)/server

# The Node.js that scripts/ensure-node.sh installs when the system's is older
# than 20 (folder named in scripts/node-tools.sh); first on PATH for every
# target, so node, npm and npx all use it. Absent on newer systems.
export PATH := $(CURDIR)/.cache/node/bin:$(PATH)

.PHONY: all deps gen pages host build run server test test-host test-server test-unit test-browser test-e2e typecheck bench bench-server fuzz clean package package-deps test-package

all: build

deps:
	@bash scripts/install-deps.sh

gen: deps
	@node scripts/gen-assets.mjs

pages: gen
	@node scripts/build-pages.mjs
	@node scripts/pack-assets.mjs $(BUILD)/pages $(BUILD)/asset-pack

host: pages
	@cmake -S host -B $(HOST_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
	@cmake --build $(HOST_BUILD) -j $(JOBS)

# The cloud service (server/): its own CMake project, tests and benchmark.
server: deps
	@cmake -S server -B $(SERVER_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
	@cmake --build $(SERVER_BUILD) -j $(JOBS)
	@echo "built $(SERVER_BUILD)/tavelon-cloud"

build: host
	@echo "built $(BUILD)/tavelon"

run: build
	@bash scripts/run.sh

typecheck: deps
	@npx tsc --noEmit -p .

test-host: host
	@cd $(HOST_BUILD) && ctest --output-on-failure -j $(JOBS)

test-server: server
	@cd $(SERVER_BUILD) && ctest --output-on-failure -j $(JOBS)

test-unit: deps
	@npx vitest run

test-browser: pages
	@npx playwright test -c tests/browser/playwright.config.ts

# The files, not the folder: newer Node reads a folder argument as a module.
test-e2e: build server
	@bash scripts/with-display.sh node --test --test-concurrency=1 tests/e2e/*.test.mjs

test: build typecheck
	@$(MAKE) --no-print-directory -k test-host test-server test-unit test-browser test-e2e

bench: build
	@bash scripts/with-display.sh node bench/run.mjs

# libFuzzer targets of the host (bridge messages, pictures), FUZZ_SECONDS each; not part of `make test`.
FUZZ_SECONDS ?= 1800
fuzz: deps
	@cmake -S host -B $(BUILD)/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTAVELON_FUZZ=ON -DTAVELON_TESTS=OFF \
	  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ >/dev/null
	@cmake --build $(BUILD)/fuzz -j $(JOBS)
	@bash scripts/fuzz.sh $(BUILD)/fuzz $(FUZZ_SECONDS)

bench-server: server
	@$(SERVER_BUILD)/cloud_bench $(SERVER_BUILD)/tavelon-cloud

# Debian packages tavelon and tavelon-cloud into build/packages/, checked by lintian.
package-deps:
	@bash scripts/install-package-deps.sh

package: build server package-deps
	@bash packaging/build-packages.sh

# Installs the packages into a fresh Debian 12 root and tries them there (root,
# several minutes; not part of `make test`).
test-package: package
	@bash tests/package/install-test.sh

clean:
	rm -rf $(BUILD) out
