#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Sets up a Debian 12 machine for Velunor, builds it, and then starts it or tests it.
#
#   tools/setup.sh run    install what is missing, build, start the program
#   tools/setup.sh test   install what is missing, build, run the whole test suite
#
# Only Debian packages that are not installed yet are installed (as root, or through sudo).
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(
    cmake ninja-build g++          # the build
    qt6-base-dev libjpeg-dev       # Qt 6 Widgets and libjpeg-turbo
    qt6-tools-dev qt6-l10n-tools   # the English texts, built by Qt's translation tools
    libpng-dev libtiff-dev         # the PNG and TIFF decoders
    pkg-config libavformat-dev libavcodec-dev libswscale-dev   # animations as video (FFmpeg)
    zlib1g-dev                     # the tests write PNG files made to hurt
    qt6-base-private-dev           # and hear the accessibility events a screen reader would
    qt6-translations-l10n          # Qt's own German texts for the standard dialogs
    qt6-image-formats-plugins      # WebP and TIFF (PNG and GIF come with Qt)
    fonts-dejavu-core              # the sans-serif font used where Verdana is missing
)
test_packages=(
    libbenchmark-dev               # bench/, and the peer it is measured against
    libopencv-dev
    xvfb xauth xdotool openbox     # the tests that start the real program on an X server
                                   # (and the window on a projector's, with a window manager),
    orca at-spi2-core dbus-daemon  # one with the screen reader listening
    clang libclang-rt-14-dev       # the fuzzers of the decoders
    g++-aarch64-linux-gnu qemu-user                 # the pixel libraries built for arm64 and
    qt6-base-dev:arm64 libjpeg62-turbo-dev:arm64    # tested under emulation
    libpng-dev:arm64 libtiff-dev:arm64 zlib1g-dev:arm64
    dpkg-dev lintian appstream desktop-file-utils   # the Debian package and its checks,
    shared-mime-info                                # the type of its scene files among them
)

as_root() {
    if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

# Installs those of the packages named that are not installed yet. (dpkg gives one line for each
# architecture a package is installed for: once the arm64 libraries are there, Qt's and others
# are installed twice.)
install_missing() {
    local missing=() package
    for package in "$@"; do
        dpkg-query -W -f='${db:Status-Status}\n' "$package" 2>/dev/null | grep -qx installed || missing+=("$package")
    done
    ((${#missing[@]})) || return 0
    echo "Installing: ${missing[*]}"
    if [[ "${missing[*]}" == *:arm64* ]] && ! dpkg --print-foreign-architectures | grep -qx arm64; then
        as_root dpkg --add-architecture arm64
    fi
    as_root apt-get update -qq
    as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# configure <folder under build/> [cmake options...]
configure() {
    local folder=build/$1
    shift
    cmake -S . -B "$folder" -G Ninja "$@" >/dev/null
}

# build <folder under build/> [cmake options...]: configured and built whole
build() {
    configure "$@"
    cmake --build "build/$1"
}

case "${1:-}" in
run)
    install_missing "${packages[@]}"
    # (without the tests, whose tools only the test command installs)
    build release -DCMAKE_BUILD_TYPE=Release -DVELUNOR_TESTS=OFF
    exec build/release/app/velunor
    ;;
test)
    install_missing "${packages[@]}" "${test_packages[@]}"
    # Once optimised, as users get it (with the benchmark and the sample generator, which are
    # only built here), and once more with AddressSanitizer and UndefinedBehaviorSanitizer, so
    # that memory faults and undefined behaviour fail.
    build release -DCMAKE_BUILD_TYPE=Release -DVELUNOR_BENCHMARK=ON -DVELUNOR_SAMPLES=ON -DVELUNOR_TESTS=ON
    ctest --test-dir build/release --output-on-failure -j2
    # The Debian package, checked by lintian: an error fails (see the README for what it says).
    (cd build/release && cpack -G DEB >/dev/null)
    lintian --fail-on error build/release/velunor_*_"$(dpkg --print-architecture)".deb
    build sanitize -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELUNOR_SANITIZE=ON
    ctest --test-dir build/sanitize --output-on-failure -j2
    # The projection and its second thread under ThreadSanitizer, with the checks of a debug
    # build (each half of the sphere writes only its own rows) but optimised.
    # (Only the two tests it runs are built.)
    configure threads -DCMAKE_BUILD_TYPE=Debug "-DCMAKE_CXX_FLAGS_DEBUG=-g -O2" -DVELUNOR_THREAD_SANITIZER=ON \
        -DVELUNOR_CORE_ONLY=ON
    cmake --build build/threads --target tst_projection tst_twothreads
    ctest --test-dir build/threads --output-on-failure -j2 -R 'tst_(projection|twothreads)'
    # The pixel libraries and their tests built for arm64 and run under qemu.
    build arm64 -DCMAKE_BUILD_TYPE=Release -DCMAKE_TOOLCHAIN_FILE=tools/cross/aarch64-linux-gnu.cmake \
        -DVELUNOR_CORE_ONLY=ON
    ctest --test-dir build/arm64 --output-on-failure -j2
    # Then each decoder, the formula reader and the scene reader are fuzzed for 40 seconds each,
    # with clang (the whole run must stay well under half an hour).
    CC=clang CXX=clang++ build fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELUNOR_FUZZ=ON -DFUZZ_SECONDS=40
    ctest --test-dir build/fuzz --output-on-failure -j2
    ;;
*)
    echo "usage: tools/setup.sh run|test" >&2
    exit 2
    ;;
esac
