// The naming rule and the whole-file write on top of the installed file
// system, and the screen-file loader, which takes the built-in copy of a
// game screen when the directory holds no whole one.
#include "platform/files.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <strings.h>

#include "console/screen.h"
#include "platform/filesystem.h"
#include "platform/screenfiles.h"

namespace zorp {

namespace {

std::string Lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

}  // namespace

std::string FindNoCase(const std::string& name) {
  if (name.empty() || name.find('/') != std::string::npos) return "";
  std::vector<std::string> matches;
  for (std::string& entry : TheFiles().List())
    if (strcasecmp(entry.c_str(), name.c_str()) == 0) matches.push_back(std::move(entry));
  std::string lower = Lower(name);
  if (std::find(matches.begin(), matches.end(), lower) != matches.end()) return lower;
  return matches.empty() ? "" : *std::min_element(matches.begin(), matches.end());
}

std::string ResolveNoCase(const std::string& name) {
  std::string found = FindNoCase(name);
  return found.empty() ? Lower(name) : found;
}

// The fresh name begins with a dot and the target's name, so it is hidden,
// tells whose it is, and never matches one of the game's names. No Finish:
// the flush to the disk would cost a first start more than the rest of its
// writing, and a file lost to a crash is made again at the next start.
bool WriteWholeFile(const std::string& name, std::span<const uint8_t> bytes) {
  FileSystem& files = TheFiles();
  std::unique_ptr<NewFile> file = files.CreateFresh("." + name + ".");
  if (!file) return false;
  const std::string temp = file->name();
  bool whole = file->Write(bytes.data(), bytes.size());
  file.reset();
  if (whole && files.Rename(temp, name)) return true;
  files.Remove(temp);
  return false;
}

bool LoadScreenFile(const std::string& name) {
  Page& page0 = TheConsole().page(0);
  if (const ScreenFile* game = FindScreenFile(name)) {
    auto bytes = ReadCheckedScreenFile(*game);
    std::span<const uint8_t> cells = bytes ? std::span<const uint8_t>(*bytes) : BuiltInCopy(*game);
    return LoadScreenBytes(cells.data(), cells.size(), page0);
  }
  auto bytes = TheFiles().Read(ResolveNoCase(name), kScreenFileBytes, FileEnd::kHead);
  return bytes && LoadScreenBytes(bytes->data(), bytes->size(), page0);
}

}  // namespace zorp
