// The screen-file table and the check of a screen file's bytes.
#include "platform/screenfiles.h"

#include <algorithm>
#include <strings.h>

#include "platform/filesystem.h"
#include "platform/files.h"

namespace zorp {

// Finds a screen file's row by name, cuts its bytes out of a block of all four, and checks them by
// length and header. ScreenFileChecks is the shared test: IsScreenBlock applies it to each part of
// a block, ReadCheckedScreenFile to a file on disk. WrittenByTheGame is stricter, matching the
// exact length and the hash.
const ScreenFile kScreenFiles[4] = {
    {"promo.scr", 0, kScreenFileBytes, true},
    {"overview.scr", kScreenFileBytes, kScreenFileBytes, true},
    {"play.scr", 2 * kScreenFileBytes, kScreenFileBytes, true},
    {"help.scr", 3 * kScreenFileBytes, kHelpFileBytes, false},
};

const ScreenFile* FindScreenFile(const std::string& name) {
  for (const ScreenFile& file : kScreenFiles)
    if (strcasecmp(file.name, name.c_str()) == 0) return &file;
  return nullptr;
}

bool ScreenFileChecks(const ScreenFile& file, std::span<const uint8_t> bytes) {
  // Must come first: std::equal below reads seven bytes without knowing where `bytes` ends.
  if (bytes.size() < file.size) return false;
  return !file.header || std::equal(std::begin(kScreenHeader), std::end(kScreenHeader), bytes.begin());
}

std::span<const uint8_t> PartOf(const ScreenFile& file, std::span<const uint8_t> block) {
  return block.subspan(file.offset, file.size);
}

std::span<const uint8_t> BuiltInCopy(const ScreenFile& file) {
  return PartOf(file, std::span<const uint8_t>(kBuiltInBlock, kBlockBytes));
}

bool IsScreenBlock(std::span<const uint8_t> bytes) {
  // The exact length keeps each subspan in PartOf within range: the last part ends at 12,021 +
  // 6,048 = 18,069.
  if (bytes.size() != kBlockBytes) return false;
  return std::all_of(std::begin(kScreenFiles), std::end(kScreenFiles),
                     [&](const ScreenFile& file) { return ScreenFileChecks(file, PartOf(file, bytes)); });
}

uint64_t ScreenFileHash(std::span<const uint8_t> bytes) {
  uint64_t hash = 0xcbf29ce484222325u;  // the FNV offset basis and prime
  // FNV-1a needs the XOR before the multiply; the product wraps modulo 2^64.
  for (uint8_t b : bytes) hash = (hash ^ b) * 0x100000001b3u;
  return hash;
}

bool WrittenByTheGame(const ScreenFile& file, std::span<const uint8_t> bytes) {
  if (bytes.size() != file.size) return false;
  const uint64_t hash = ScreenFileHash(bytes);
  return std::any_of(kReleasedScreens.begin(), kReleasedScreens.end(), [&](const ReleasedScreen& r) {
    return r.hash == hash && strcasecmp(r.name, file.name) == 0;
  });
}

std::optional<std::vector<uint8_t>> ReadCheckedScreenFile(const ScreenFile& file) {
  auto bytes = TheFiles().Read(ResolveNoCase(file.name), file.size, FileEnd::kHead);
  if (!bytes || !ScreenFileChecks(file, *bytes)) return std::nullopt;
  return bytes;
}

}  // namespace zorp
