// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer target: the formula reader on any text must read it or name a fault at a place
// within it, nothing else, and end quickly (CTest runs it with -timeout=2); what it reads is
// evaluated over a row of points, which must end quickly too.
#include "sphere/formula.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    const auto compiled = Formula::compiled(text);
    if (const auto *fault = std::get_if<Formula::Fault>(&compiled)) {
        if (fault->position < 1 || fault->position > std::max<qsizetype>(text.size(), 1) + 1)
            std::abort();
        return 0;
    }
    std::vector<double> zRe, zIm, outRe(64), outIm(64);
    for (int k = 0; k < 64; ++k) {
        zRe.push_back(k * 0.25 - 8);
        zIm.push_back(4 - k * 0.125);
    }
    std::get<Formula>(compiled).evaluate({zRe.data(), zIm.data()}, 0.5, {outRe.data(), outIm.data()}, 64,
                                         chosenInstructionSet());
    return 0;
}
