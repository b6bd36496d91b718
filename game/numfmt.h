// Number patterns: how the game writes numbers into screen fields.
//
// A pattern is literal text with number fields in it. A field is a run of
// "#" digit positions, with "," allowed between two of them; each field takes
// the next number, right-aligned in the field's width (every "#" and "," is
// one position), spaces on the left. A "," in a field makes the number show
// a comma between every three digits of its whole part. A minus sign takes
// one position in front of the first digit. A number too wide for its field
// is written whole, preceded by "%". Everything outside the fields is
// written as it stands.
//
//   FormatNumber("###,###", -1500)            -> " -1,500"
//   FormatUsing("# FIVES ===> ### points", {2, 100}) -> "2 FIVES ===> 100 points"
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>

namespace zorp {

// Every field of `pattern` filled with the numbers in order; a field with no
// number left is written as if given 0.
std::string FormatUsing(const std::string& pattern, std::initializer_list<int64_t> numbers);

// A pattern with one number.
std::string FormatNumber(const std::string& pattern, int64_t number);

}  // namespace zorp
