// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <vector>

// The instruction sets the pixel loops are built for, and which of them this processor runs.
//
// The few loops where wide vectors pay (the sphere targets, the stretch's byte shuffle) are
// compiled once for each set, in functions of their own marked with the set's target
// attributes (see VELUNOR_TARGET_AVX2 and VELUNOR_TARGET_AVX512), and a caller picks one by
// the set it was given. Everything else, and every processor that is not x86-64 (arm64
// laptops and Raspberry Pis among them), runs plain C++ compiled for the baseline.
enum class InstructionSet {
    Baseline,   // plain C++, for any processor
    Avx2,       // x86-64-v3: AVX2 and FMA (fused multiply-adds stay switched off where exactness needs it)
    Avx512,     // x86-64-v4: AVX-512 F, BW, CD, DQ and VL
    Avx512Vbmi, // and AVX-512 VBMI, which the stretch's byte shuffle needs; otherwise the same as Avx512
};

// Whether this processor runs the set. Baseline always.
bool runsOnThisProcessor(InstructionSet set);

// Every set this processor runs, Baseline first.
std::vector<InstructionSet> setsOfThisProcessor();

// The set to use: the best this processor runs, unless the environment variable VELUNOR_ISA
// names one (baseline, avx2 or avx512, the last with VBMI where the processor has it; for tests
// and benchmarks); a named set the processor
// lacks gives the best one below it that it has. Chosen once, where a program starts (the
// window, velunor-render), and handed down from there; nothing below asks again.
InstructionSet chosenInstructionSet();

// "baseline", "avx2", "avx512" or "avx512vbmi".
QString nameOf(InstructionSet set);

// A function compiled once for each set: the one place where a set picks its version. Made by
// VELUNOR_PER_SET(name) from the functions nameBaseline, nameAvx2 and nameAvx512 (Avx512Vbmi
// takes nameAvx512; on other processors than x86-64 only nameBaseline is compiled, and serves
// for every set).
template <typename Function>
struct PerSet
{
    Function baseline, avx2, avx512;

    Function of(InstructionSet set) const
    {
        return set >= InstructionSet::Avx512 ? avx512 : set == InstructionSet::Avx2 ? avx2 : baseline;
    }
};
#if defined(__x86_64__)
#define VELUNOR_PER_SET(name) (PerSet<decltype(&name##Baseline)> {name##Baseline, name##Avx2, name##Avx512})
#else
#define VELUNOR_PER_SET(name) (PerSet<decltype(&name##Baseline)> {name##Baseline, name##Baseline, name##Baseline})
#endif

// Function attributes that compile one function for a set. Only on x86-64; elsewhere the
// functions that would carry them are not compiled at all.
#if defined(__x86_64__)
#define VELUNOR_TARGET_AVX2 __attribute__((target("avx2,fma,bmi,bmi2,lzcnt,popcnt")))
#if defined(__clang__)
#define VELUNOR_TARGET_AVX512                                                                                          \
    __attribute__((target("avx512f,avx512bw,avx512cd,avx512dq,avx512vl,avx2,fma,bmi,bmi2,lzcnt,popcnt"),              \
                   min_vector_width(512)))
#else
#define VELUNOR_TARGET_AVX512                                                                                          \
    __attribute__((target("avx512f,avx512bw,avx512cd,avx512dq,avx512vl,avx2,fma,bmi,bmi2,lzcnt,popcnt,"               \
                          "prefer-vector-width=512")))
#endif
#endif
