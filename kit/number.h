// Reading a typed field as a number: leading spaces skipped, the decimal
// number that follows taken up to the first character that cannot continue
// it, anything else 0, rounded half to even.
#pragma once

#include <cstdint>
#include <string>

namespace zorp {

double ReadNumber(const std::string& text);
int32_t ReadRoundedNumber(const std::string& text);

}  // namespace zorp
