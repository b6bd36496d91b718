// Reading the screen-file block from the end of an executable image, and
// the choice between the block and the built-in copy.
#include "app/selfimage.h"

#include "platform/files.h"
#include "platform/screenfiles.h"

namespace zorp {

namespace {

// Where the block is looked for when the program's own image holds none.
constexpr const char* kFallbackImage = "zorp.exe";

}  // namespace

FileBytes ReadScreenBlock(const std::string& path) {
  auto tail = TheFiles().Read(path, kBlockBytes, FileEnd::kTail);
  if (!tail || !IsScreenBlock(*tail)) return {};
  return std::move(*tail);
}

FileBytes ChooseScreenBlock(const std::string& imagePath) {
  FileBytes block = ReadScreenBlock(imagePath);
  if (block.empty()) block = ReadScreenBlock(ResolveNoCase(kFallbackImage));
  if (block.empty()) block.assign(kBuiltInBlock, kBuiltInBlock + kBlockBytes);
  return block;
}

}  // namespace zorp
