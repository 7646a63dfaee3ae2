#pragma once
// Version and bitness gates. The Windows version tests guard features that
// older Windows lacked; the Linux program always has them, so they are true.

constexpr bool IsWindows8OrLater() { return true; }
constexpr bool IsWindows10Build17134OrLater() { return true; }
constexpr bool Is32BitBuild() { return sizeof(void *) == 4; }
constexpr bool Is64BitBuild() { return sizeof(void *) == 8; }
// No 32-bit emulation layer is involved on Linux.
constexpr bool IsWow64() { return false; }
