// The in-memory file system: every operation on the maps, with the two
// limits applied to writes.
#include "platform/memfiles.h"

#include <algorithm>

namespace zorp {

namespace {

class MemoryNewFile : public NewFile {
 public:
  MemoryNewFile(MemoryFiles& fs, std::string name) : fs_(fs), name_(std::move(name)) {}
  const std::string& name() const override { return name_; }
  bool Write(const uint8_t* data, size_t size) override;
  bool Finish() override { return !fs_.finishFails; }

 private:
  MemoryFiles& fs_;
  std::string name_;
};

// What fits under both limits goes in; the rest is refused.
bool MemoryNewFile::Write(const uint8_t* data, size_t size) {
  FileBytes& file = fs_.files[name_];
  size_t used = fs_.Used();
  size_t room = std::min(fs_.capacity - std::min(fs_.capacity, used),
                         fs_.fileLimit - std::min(fs_.fileLimit, file.size()));
  size_t put = std::min(size, room);
  file.insert(file.end(), data, data + put);
  return put == size;
}

}  // namespace

size_t MemoryFiles::Used() const {
  size_t used = 0;
  for (const auto& [name, bytes] : files) used += bytes.size();
  return used;
}

std::vector<std::string> MemoryFiles::List() {
  std::vector<std::string> names(directories.begin(), directories.end());
  names.insert(names.end(), others.begin(), others.end());
  for (const auto& [name, bytes] : files)
    if (name.find('/') == std::string::npos) names.push_back(name);
  std::sort(names.rbegin(), names.rend());  // the reverse of sorted order, so nothing relies on it
  return names;
}

EntryKind MemoryFiles::Kind(const std::string& name) {
  if (files.count(name)) return EntryKind::kFile;
  if (directories.count(name)) return EntryKind::kDirectory;
  return others.count(name) ? EntryKind::kOther : EntryKind::kNone;
}

std::optional<FileBytes> MemoryFiles::Read(const std::string& path, size_t size, FileEnd end) {
  auto it = files.find(path);
  if (it == files.end()) return std::nullopt;
  const FileBytes& all = it->second;
  size_t take = std::min(size, all.size());
  auto from = end == FileEnd::kHead ? all.begin() : all.end() - static_cast<std::ptrdiff_t>(take);
  return FileBytes(from, from + static_cast<std::ptrdiff_t>(take));
}

std::unique_ptr<NewFile> MemoryFiles::CreateFresh(const std::string& stem) {
  std::string name;
  do name = stem + std::to_string(fresh_++);
  while (Kind(name) != EntryKind::kNone);
  files[name];
  return std::make_unique<MemoryNewFile>(*this, name);
}

bool MemoryFiles::Rename(const std::string& from, const std::string& to) {
  auto it = files.find(from);
  if (it == files.end() || directories.count(to)) return false;
  others.erase(to);
  FileBytes bytes = std::move(it->second);
  files.erase(it);
  files[to] = std::move(bytes);
  renamedTo.push_back(to);
  return true;
}

bool MemoryFiles::Remove(const std::string& name) { return files.erase(name) == 1; }

}  // namespace zorp
