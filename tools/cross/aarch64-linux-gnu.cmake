# SPDX-License-Identifier: GPL-3.0-or-later
# Builds for 64-bit ARM (arm64) on an x86-64 Debian machine, with Debian's cross compiler
# (g++-aarch64-linux-gnu) and the arm64 packages of Qt and libjpeg installed beside the
# native ones (dpkg --add-architecture arm64). Tests run under qemu-user.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64)

# Qt's build tools (moc, rcc) run on this machine: the native ones.
set(QT_HOST_PATH /usr)
set(QT_HOST_PATH_CMAKE_DIR /usr/lib/x86_64-linux-gnu/cmake)
