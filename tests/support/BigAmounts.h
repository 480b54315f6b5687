// Big numbers in tests: amounts written as number × 1000^units, compared by value, and printed
// by GoogleTest as "1.5#2" (the mantissa and the units) when an expectation fails.
#pragma once

#include <cstdint>
#include <ostream>

#include "core/BigNumber.h"

// Found by GoogleTest through the argument's namespace, which is the global one.
inline void PrintTo(const BigNumber& big, std::ostream* out) { *out << big.number << "#" << big.units; }

namespace testsupport {

// number × 1000^units, in the normal form.
inline BigNumber Big(double number, int32_t units = 0) { return BigNumber().SetNumber(number, units); }

// Exactly these two fields, not normalised: the forms a stored record or the arithmetic's own
// tests start from.
inline BigNumber RawBig(double number, int32_t units) {
  BigNumber big;
  big.number = number;
  big.units = units;
  return big;
}

// Same value in the normal form (the comparison normalises copies, not the arguments).
inline bool SameAmount(BigNumber a, BigNumber b) { return a.IsBiggerThan(b) && b.IsBiggerThan(a); }

}  // namespace testsupport
