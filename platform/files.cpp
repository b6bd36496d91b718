// Case-blind names in the current directory, and the screen files read
// from it into the console's base page.
#include "platform/files.h"

#include "console/screen.h"

#include <dirent.h>
#include <strings.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>

namespace zorp {

std::string FindNoCase(const std::string& name) {
  if (name.empty() || name.find('/') != std::string::npos) return "";
  DIR* dir = opendir(".");
  if (!dir) return "";
  std::string found;
  std::string exact;
  while (dirent* e = readdir(dir)) {
    if (strcasecmp(e->d_name, name.c_str()) != 0) continue;
    if (name == e->d_name) exact = e->d_name;
    if (found.empty()) found = e->d_name;
  }
  closedir(dir);
  return exact.empty() ? found : exact;
}

std::string ResolveNoCase(const std::string& name) {
  std::string found = FindNoCase(name);
  if (!found.empty()) return found;
  std::string lower = name;
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lower;
}

bool ReadFileBytes(const std::string& path, std::vector<uint8_t>& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

bool LoadScreenFile(const std::string& name) {
  std::ifstream in(ResolveNoCase(name), std::ios::binary);
  if (!in) return false;
  uint8_t bytes[7 + kPageBytes];
  in.read(reinterpret_cast<char*>(bytes), sizeof bytes);
  return LoadScreenBytes(bytes, static_cast<size_t>(in.gcount()), TheConsole().page(0));
}

}  // namespace zorp
