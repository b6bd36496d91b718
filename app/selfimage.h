// The screen-file block that the program carries behind its own image: the
// four screen files one after the other, 18,069 bytes, appended by the build
// (data/CMakeLists.txt). The program finds it as the last 18,069 bytes of its
// own file and trusts it only when the three screens there begin with the
// screen-file header; a stripped or foreign file holds no block.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace zorp {

constexpr size_t kScreenFileBytes = 4007;  // 7-byte header + 80 x 25 cells
constexpr size_t kHelpFileBytes = 6048;    // six help images of 56 x 9 cells
constexpr size_t kBlockBytes = 3 * kScreenFileBytes + kHelpFileBytes;  // 18,069

// FD (a memory image), segment B800, offset 0, 4000 bytes.
constexpr uint8_t kScreenHeader[7] = {0xFD, 0x00, 0xB8, 0x00, 0x00, 0xA0, 0x0F};

// One file of the block: the name it is looked for and written under, and
// where it lies in the block, in the block's order.
struct BlockPart {
  const char* lookName;   // the existence test's spelling
  const char* writeName;  // the spelling a new file gets
  size_t offset;
  size_t size;
};
extern const BlockPart kBlockParts[4];

// The running program's own image.
constexpr const char* kSelfImage = "/proc/self/exe";

// True when `bytes` (kBlockBytes long) holds the three screen headers where
// the block keeps them.
bool IsScreenBlock(const std::vector<uint8_t>& bytes);

// The block at the end of the regular file `path`, or empty when the file
// cannot be read, is shorter than a block or does not end in one.
std::vector<uint8_t> ReadScreenBlock(const std::string& path);

}  // namespace zorp
