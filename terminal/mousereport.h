// The mouse reports a terminal sends once reporting is on, turned into
// clicks. Two forms reach the game:
//
//   form     bytes                         fields
//   SGR      ESC [ < b ; x ; y M  (press)   decimal numbers, any size;
//            ESC [ < b ; x ; y m  (release) the release names its button
//   legacy   ESC [ M b x y                  three bytes, each 32 + value; a
//                                           release says no button (b = 3)
//
// Asking for the SGR form (DECSET 1006) makes every terminal that knows it
// use it, whatever the window's size; a terminal that does not know it
// sends the legacy form, which cannot tell columns beyond 223 (its bytes
// end at 255: they come as 0, wrapped, or not at all). Either way x and y
// count from 1 at the top left, as the game's page does.
//
// Pure: the key decoder (keydecode.h) finds the reports among the keys and
// gives their fields here.
#pragma once

#include <optional>
#include <string_view>

#include "platform/platform.h"

namespace zorp {

// The legacy form's opening, before its three bytes; the SGR form's, before its fields.
constexpr std::string_view kLegacyReportOpening = "\x1b[M";
constexpr std::string_view kSgrReportOpening = "\x1b[<";
constexpr size_t kLegacyReportLength = 6;

// The click of an SGR report from its fields ("0;12;5") and final byte
// ('M' or 'm'); nothing when the fields are not three numbers.
std::optional<Click> SgrReport(std::string_view fields, char final);
// The click of a legacy report from its three bytes.
Click LegacyReport(unsigned char b, unsigned char x, unsigned char y);

// What the terminal is asked to do: report presses and releases in the SGR
// form, and stop again.
constexpr std::string_view kMouseOn = "\x1b[?1000h\x1b[?1006h";
constexpr std::string_view kMouseOff = "\x1b[?1006l\x1b[?1000l";

}  // namespace zorp
