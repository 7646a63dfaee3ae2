#pragma once
// 64-bit scroll, cursor and file positions. Scroll bars hold 32-bit values;
// the program's 64-bit values are kept in them shifted by SCROLL_BIAS. The
// calls on scroll bars and the mouse are the widgets' own
// (Controls/Windows64Widgets_y.h).

#include <cstdint>

constexpr int64_t SCROLL_BIAS = 2147483626; // 0x7FFFFFEA

// Mask bits of the scroll information.
constexpr uint32_t SIF_RANGE = 0x1;
constexpr uint32_t SIF_PAGE = 0x2;
constexpr uint32_t SIF_POS = 0x4;
constexpr uint32_t SIF_TRACKPOS = 0x10;
constexpr uint32_t SIF_ALL = SIF_RANGE | SIF_PAGE | SIF_POS | SIF_TRACKPOS;

struct TScrollInfo64 {
    uint32_t cbSize = sizeof(TScrollInfo64);
    uint32_t fMask = 0;
    int64_t nMin = 0;
    int64_t nMax = 0;
    uint32_t nPage = 0;
    int64_t nPos = 0;
    int64_t nTrackPos = 0;
};

struct TPoint64 {
    int64_t X = 0;
    int64_t Y = 0;
};

// The program's value of a scroll-bar value, and back (wrapping to 32 bits).
constexpr int64_t ScrollValueFrom32(int32_t Value) { return int64_t(Value) + SCROLL_BIAS; }
constexpr int32_t ScrollValueTo32(int64_t Value) { return int32_t(uint32_t(uint64_t(Value - SCROLL_BIAS))); }

// Position of an open file descriptor; Origin is SEEK_SET, SEEK_CUR or
// SEEK_END. A failure raises the program's exception with the system error.
int64_t GetFilePosition64(int FileDescriptor);
int64_t SetFilePosition64(int FileDescriptor, int64_t Distance, int Origin);
