// Regions of a source file compiled for one instruction set, for the
// routines written with its intrinsics; the engine calls them only after
// asking the processor.  Both compilers the project builds with are served:
// GCC by its target pragmas, clang by a target attribute applied to every
// function declared in the region.
//
// Everything a region's code includes is included before the region opens,
// so that no inline function or template of a header is compiled for the
// instruction set and then, being one definition for the linker, used by
// code that runs on any processor.  Only what the region itself declares is
// compiled for the set.
#pragma once

#if defined(__clang__)
#define TOLV_BEGIN_AVX2 _Pragma("clang attribute push(__attribute__((target(\"avx2\"))), apply_to = function)")
#define TOLV_BEGIN_AVX2_FMA \
  _Pragma("clang attribute push(__attribute__((target(\"avx2,fma\"))), apply_to = function)")
#define TOLV_BEGIN_AVX512 \
  _Pragma("clang attribute push(__attribute__((target(\"avx512f,avx512dq\"))), apply_to = function)")
#define TOLV_END_REGION _Pragma("clang attribute pop")
#else
#define TOLV_BEGIN_AVX2 _Pragma("GCC push_options") _Pragma("GCC target(\"avx2\")")
#define TOLV_BEGIN_AVX2_FMA _Pragma("GCC push_options") _Pragma("GCC target(\"avx2,fma\")")
#define TOLV_BEGIN_AVX512 _Pragma("GCC push_options") _Pragma("GCC target(\"avx512f,avx512dq\")")
#define TOLV_END_REGION _Pragma("GCC pop_options")
#endif
