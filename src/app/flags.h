#pragma once
#include <cstdint>

// The program's flags are 16-bit integers compared against these two values.
using Flag = std::int16_t;
inline constexpr Flag kTrue = -1;
inline constexpr Flag kFalse = 0;

constexpr Flag toFlag(bool b) { return b ? kTrue : kFalse; }
// The flag's `Not`: True becomes False and False becomes True.
constexpr Flag notFlag(Flag f) { return f == kTrue ? kFalse : kTrue; }
