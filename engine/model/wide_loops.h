// Routines whose loops run over blocks of points are compiled once per
// instruction set (AVX-512, AVX2 and the baseline), and the copy that the
// processor runs is chosen when the engine is loaded.  Every copy gives the
// same bits: the loops are elementwise, no multiply and add is fused (the
// engine is compiled with -ffp-contract=off), and a sum keeps its order
// because nothing is compiled with reassociation.
//
// The helpers such a routine calls are inlined into each copy, so that they
// are compiled for its instruction set too.
#pragma once

#define TOLV_WIDE_LOOPS __attribute__((target_clones("avx512f", "avx2", "default")))
#define TOLV_INLINED_INTO_WIDE_LOOPS [[gnu::always_inline]] inline
