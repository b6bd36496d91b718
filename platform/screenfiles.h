// The game's four screen files: their names, their formats, the check that
// tells a whole file from a cut or foreign one, and the copy of all four that
// the program carries inside itself as read-only data, so that no strip of
// the executable can take the screens away.
//
// The three 80 x 25 screens are 4,007 bytes: the 7-byte header (a memory
// image for segment B800, offset 0, 4000 bytes) and one page of cells.
// HELP.SCR is six 56 x 9 help images, 6,048 bytes, without a header. In the
// block behind the executable and in the built-in copy the four follow one
// another in this order: PROMO, OVERVIEW, PLAY, HELP (18,069 bytes).
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace zorp {

constexpr size_t kScreenFileBytes = 4007;  // 7-byte header + 80 x 25 cells
constexpr size_t kHelpFileBytes = 6048;    // six help images of 56 x 9 cells
constexpr size_t kBlockBytes = 3 * kScreenFileBytes + kHelpFileBytes;  // 18,069

// FD (a memory image), segment B800, offset 0, 4000 bytes.
constexpr uint8_t kScreenHeader[7] = {0xFD, 0x00, 0xB8, 0x00, 0x00, 0xA0, 0x0F};

// One screen file: the name the game writes it under, and where it lies in
// the block (and in the built-in copy).
struct ScreenFile {
  const char* name;  // lower case; any case of it reaches the same file
  size_t offset;
  size_t size;
  bool header;  // the 80 x 25 kind, which begins with kScreenHeader
};
extern const ScreenFile kScreenFiles[4];
inline constexpr const ScreenFile& kHelpFile = kScreenFiles[3];

// The four files as the build made them, in block order. Defined in the
// source that the build generates from the screen files themselves.
extern const uint8_t kBuiltInBlock[kBlockBytes];

// The game's screen file of that name in any case, or null.
const ScreenFile* FindScreenFile(const std::string& name);

// Whole and of its kind: at least as long as its format, and for the 80 x 25
// kind the header as the game writes it. A longer file still checks (the
// game reads only the first bytes).
bool ScreenFileChecks(const ScreenFile& file, std::span<const uint8_t> bytes);

// The file's part of a block (or of the built-in copy).
std::span<const uint8_t> PartOf(const ScreenFile& file, std::span<const uint8_t> block);
std::span<const uint8_t> BuiltInCopy(const ScreenFile& file);

// True when `bytes` is a block: kBlockBytes long, with each part checking.
bool IsScreenBlock(std::span<const uint8_t> bytes);

// A screen file's fingerprint: the 64-bit FNV-1a hash of its bytes.
uint64_t ScreenFileHash(std::span<const uint8_t> bytes);

// A screen file exactly as some version of the game wrote it (this one's
// included): its name and hash, and the first commit that made it.
struct ReleasedScreen {
  const char* name;
  uint64_t hash;
  const char* since;
};
// Every one there has been, oldest first (screenhistory.cpp). A new row is
// added whenever a screen changes (tools/screen-hashes.sh), so that a later
// version knows every file an earlier one may have left.
extern const std::span<const ReleasedScreen> kReleasedScreens;

// True when `bytes` are the whole of `file` as a version of the game wrote
// it: nobody has changed it since.
bool WrittenByTheGame(const ScreenFile& file, std::span<const uint8_t> bytes);

// The file as it stands in the current directory (found by the one naming
// rule, or under its own name where the directory cannot be listed), when
// it checks; nullopt when it is missing, unreadable, no regular file, cut
// short or of another kind.
std::optional<std::vector<uint8_t>> ReadCheckedScreenFile(const ScreenFile& file);

}  // namespace zorp
