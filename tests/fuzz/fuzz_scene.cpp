// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer target: the scene reader on any bytes must read a lesson or refuse the file with a
// Failure, nothing else, and end quickly; what it reads is written again and must read back to
// the same bytes once more.
#include "raster/failure.h"
#include "sphere/scenefile.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray content(reinterpret_cast<const char *>(data), qsizetype(size));
    Lesson lesson;
    try {
        lesson = readLesson(content);
    } catch (const Failure &) {
        return 0;
    }
    const QByteArray written = writtenLesson(lesson);
    try {
        if (writtenLesson(readLesson(written)) != written)
            std::abort();
    } catch (const Failure &) {
        std::abort(); // what the program writes, it reads
    }
    return 0;
}
