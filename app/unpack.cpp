// The screen files at start-up: if any of the four is missing from the
// current directory, all four are written out of the block the program
// carries behind its own image; then the six help images are read from
// HELP.SCR into memory for the rest of the run.
//
// Nothing here can stop the game: a missing block (a stripped program), a
// directory that refuses writes, a short HELP.SCR or a directory under one
// of the names each only skip their step. Only the four fixed names in the
// current directory are ever written, never through a symbolic link, so
// nothing outside it is touched.
#include "app/unpack.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <vector>

#include "app/selfimage.h"
#include "platform/files.h"
#include "input/keyboard.h"
#include "console/screen.h"
#include "app/actions.h"

namespace zorp {

namespace {

// Where the block is looked for when the program's own image holds none.
constexpr const char* kFallbackImage = "zorp.exe";

// Opens a regular file only; a FIFO or device of that name is refused
// without blocking.
int OpenRegular(const std::string& name, int flags) {
  int fd = open(name.c_str(), flags | O_NONBLOCK | O_CLOEXEC, 0644);
  if (fd < 0) return -1;
  struct stat st;
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    close(fd);
    return -1;
  }
  return fd;
}

bool WriteAll(int fd, const uint8_t* data, size_t size) {
  while (size > 0) {
    ssize_t put = write(fd, data, size);
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) return false;
    data += put;
    size -= static_cast<size_t>(put);
  }
  return true;
}

// The file ends up equal to the bytes given: the old contents are cut off
// only after the new ones are in.
void WriteScreenFile(const BlockPart& part, const std::vector<uint8_t>& block) {
  int fd = OpenRegular(ResolveNoCase(part.writeName), O_WRONLY | O_CREAT | O_NOFOLLOW);
  if (fd < 0) return;
  if (WriteAll(fd, block.data() + part.offset, part.size))
    (void)ftruncate(fd, static_cast<off_t>(part.size));
  close(fd);
}

void WriteScreenFiles(const std::string& imagePath) {
  std::vector<uint8_t> block = ReadScreenBlock(imagePath);
  if (block.empty()) block = ReadScreenBlock(ResolveNoCase(kFallbackImage));
  if (block.empty()) return;
  for (const BlockPart& part : kBlockParts) WriteScreenFile(part, block);
}

// Reads as much of the file as there is, up to `size` bytes.
size_t ReadUpTo(int fd, uint8_t* out, size_t size) {
  size_t got = 0;
  while (got < size) {
    ssize_t n = read(fd, out + got, size - got);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    got += static_cast<size_t>(n);
  }
  return got;
}

// Image n is bytes 1008n to 1008n + 1007 of HELP.SCR; what a short file
// lacks stays zero bytes, which show as black blanks.
void ReadHelpImages() {
  int fd = OpenRegular(ResolveNoCase("help.scr"), O_RDONLY);
  if (fd < 0) return;
  std::vector<uint8_t> bytes(kHelpFileBytes, 0);
  ReadUpTo(fd, bytes.data(), bytes.size());
  close(fd);
  for (size_t n = 0; n < HelpImages.size(); ++n) {
    auto from = bytes.begin() + static_cast<std::ptrdiff_t>(n * kHelpImageBytes);
    HelpImages[n].assign(from, from + kHelpImageBytes);
  }
}

}  // namespace

int FileMissing(const std::string& name) { return FindNoCase(name).empty() ? 1 : 0; }

void UnpackScreenFilesFrom(const std::string& imagePath) {
  Print("Unpacking and loading user interface, please wait . . .", true);
  PresentScreen();
  int missing = 0;
  for (const BlockPart& part : kBlockParts) missing += FileMissing(part.lookName);
  if (missing != 0) WriteScreenFiles(imagePath);
  ReadHelpImages();
}

void UnpackScreenFiles() { UnpackScreenFilesFrom(kSelfImage); }

}  // namespace zorp
