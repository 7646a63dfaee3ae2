#pragma once
// The C library gives back the end of a block it shrinks in place; the
// address sanitizer's allocator moves every block it reallocates, so there a
// test of a block kept in place can only check the texts.

#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool cReallocShrinksInPlace = false;
#else
inline constexpr bool cReallocShrinksInPlace = true;
#endif
