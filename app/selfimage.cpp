// Reading the screen-file block from the end of an executable image.
#include "app/selfimage.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace zorp {

const BlockPart kBlockParts[4] = {
    {"PROMO.SCR", "promo.scr", 0, kScreenFileBytes},
    {"OVERVIEW.SCR", "overview.scr", kScreenFileBytes, kScreenFileBytes},
    {"PLAY.SCR", "play.scr", 2 * kScreenFileBytes, kScreenFileBytes},
    {"HELP.SCR", "help.scr", 3 * kScreenFileBytes, kHelpFileBytes},
};

bool IsScreenBlock(const std::vector<uint8_t>& bytes) {
  if (bytes.size() != kBlockBytes) return false;
  for (int i = 0; i < 3; ++i) {
    auto at = bytes.begin() + static_cast<std::ptrdiff_t>(kBlockParts[i].offset);
    if (!std::equal(std::begin(kScreenHeader), std::end(kScreenHeader), at)) return false;
  }
  return true;
}

namespace {

// Reads exactly size bytes from `offset`, riding out short reads.
bool ReadAt(int fd, off_t offset, uint8_t* out, size_t size) {
  while (size > 0) {
    ssize_t got = pread(fd, out, size, offset);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return false;
    out += got;
    offset += got;
    size -= static_cast<size_t>(got);
  }
  return true;
}

}  // namespace

// Non-blocking open and a regular-file check, so a FIFO or a device under
// that name can never make the start-up hang.
std::vector<uint8_t> ReadScreenBlock(const std::string& path) {
  std::vector<uint8_t> block;
  int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return block;
  struct stat st;
  if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode) &&
      st.st_size >= static_cast<off_t>(kBlockBytes)) {
    block.resize(kBlockBytes);
    if (!ReadAt(fd, st.st_size - static_cast<off_t>(kBlockBytes), block.data(), kBlockBytes) ||
        !IsScreenBlock(block))
      block.clear();
  }
  close(fd);
  return block;
}

}  // namespace zorp
