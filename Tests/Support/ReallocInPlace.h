#pragma once
// The C library gives back the end of a block it shrinks in place; the
// address sanitizer's allocator moves every block it reallocates, so there a
// test of a block kept in place can only check the texts. GCC names the
// sanitizer by a macro, clang by a feature.

#if defined(__SANITIZE_ADDRESS__)
#define TW_TESTS_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TW_TESTS_ADDRESS_SANITIZER 1
#endif
#endif

#ifdef TW_TESTS_ADDRESS_SANITIZER
inline constexpr bool cReallocShrinksInPlace = false;
#else
inline constexpr bool cReallocShrinksInPlace = true;
#endif
