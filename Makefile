# make run   installs what is missing, builds, and starts the calculator.
# make test  the same set-up, then every test.
# make check the format check, clang-tidy (on the built $(BUILD): the sources
#            include generated moc files), the layer check, and the checks
#            that the catalogues are complete and every text is marked.
# make deb   the Debian package, checked by lintian.
BUILD ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=

.PHONY: all deps configure build run test check install deb clean

all: build

deps:
	@bash scripts/setup-deps.sh

configure: deps
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_FLAGS)

build: configure
	cmake --build $(BUILD) -j $(JOBS)

run: build
	./$(BUILD)/bin/verimo

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

check: build
	scripts/check-format
	scripts/check-tidy $(BUILD) $(JOBS)
	if [ -x scripts/check-layers ]; then scripts/check-layers; fi
	scripts/check-translations
	scripts/check-unmarked-texts

install: build
	cmake --install $(BUILD)

# verimo_<version>_<arch>.deb in the checkout, built apart in build-deb/.
deb: deps
	JOBS=$(JOBS) bash scripts/make-deb.sh

clean:
	rm -rf $(BUILD)
