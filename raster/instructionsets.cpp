// SPDX-License-Identifier: GPL-3.0-or-later
#include "raster/instructionsets.h"

#include <QByteArray>
#include <QtGlobal>

// Finds which instruction sets the processor can run and picks the one to use. The answers rest on
// runsOnThisProcessor, which asks for each feature of a set and of the smaller sets within it;
// setsOfThisProcessor filters by it, smallest first, and chosenInstructionSet steps down by it
// from the set wanted.
bool runsOnThisProcessor(InstructionSet set)
{
#if defined(__x86_64__)
    switch (set) {
    case InstructionSet::Baseline:
        return true;
    case InstructionSet::Avx2:
        return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma") && __builtin_cpu_supports("bmi")
            && __builtin_cpu_supports("bmi2");
    case InstructionSet::Avx512:
        return runsOnThisProcessor(InstructionSet::Avx2) && __builtin_cpu_supports("avx512f")
            && __builtin_cpu_supports("avx512bw") && __builtin_cpu_supports("avx512cd")
            && __builtin_cpu_supports("avx512dq") && __builtin_cpu_supports("avx512vl");
    case InstructionSet::Avx512Vbmi:
        return runsOnThisProcessor(InstructionSet::Avx512) && __builtin_cpu_supports("avx512vbmi");
    }
    return false;
#else
    // Other architectures have only the baseline.
    return set == InstructionSet::Baseline;
#endif
}

std::vector<InstructionSet> setsOfThisProcessor()
{
    std::vector<InstructionSet> sets;
    for (InstructionSet set :
         {InstructionSet::Baseline, InstructionSet::Avx2, InstructionSet::Avx512, InstructionSet::Avx512Vbmi})
        if (runsOnThisProcessor(set))
            sets.push_back(set);
    return sets;
}

InstructionSet chosenInstructionSet()
{
    InstructionSet wanted = InstructionSet::Avx512Vbmi;
    // Letter case does not matter. Any other value, or none, leaves the largest set wanted. The
    // variable can only lower the choice: "avx2" on a processor without it ends at Baseline, where
    // the loop stops at the latest, since that always runs.
    const QByteArray named = qgetenv("VELUNOR_ISA").toLower();
    if (named == "baseline")
        wanted = InstructionSet::Baseline;
    else if (named == "avx2")
        wanted = InstructionSet::Avx2;
    // Sets are ordered, each containing the one before it.
    while (!runsOnThisProcessor(wanted))
        wanted = InstructionSet(int(wanted) - 1);
    return wanted;
}

QString nameOf(InstructionSet set)
{
    switch (set) {
    case InstructionSet::Baseline:
        return QStringLiteral("baseline");
    case InstructionSet::Avx2:
        return QStringLiteral("avx2");
    case InstructionSet::Avx512:
        return QStringLiteral("avx512");
    case InstructionSet::Avx512Vbmi:
        return QStringLiteral("avx512vbmi");
    }
    return {};
}
