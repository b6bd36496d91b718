// Scan codes of the letter keys, for Alt+letter codes.
#include "platform/keys.h"

#include <cctype>

namespace zorp {

namespace {
// PC scan codes of A..Z (set 1), in alphabetical order.
constexpr unsigned char kLetterScan[26] = {
    0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17,  // A B C D E F G H I
    0x24, 0x25, 0x26, 0x32, 0x31, 0x18, 0x19, 0x10, 0x13,  // J K L M N O P Q R
    0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C,        // S T U V W X Y Z
};
}  // namespace

int AltLetter(char letter) {
  int c = std::toupper(static_cast<unsigned char>(letter));
  if (c < 'A' || c > 'Z') return 0;
  return kLetterScan[c - 'A'] * 256;
}

}  // namespace zorp
