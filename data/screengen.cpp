// zorp_screengen: the build's tool for the screen files.
//
//   zorp_screengen OUTDIR PROMO.art OVERVIEW.art PLAY.art HELP.art
//     writes PROMO.SCR, OVERVIEW.SCR, PLAY.SCR and HELP.SCR into OUTDIR, and
//     screens.blk, the four files one after the other (the block that the
//     program carries behind its own image).
//   zorp_screengen --append BARE BLOCK OUT
//     writes OUT = BARE followed by BLOCK, executable like BARE.
//   zorp_screengen --source BLOCK OUT.cpp
//     writes a C++ source defining kBuiltInBlock (platform/screenfiles.h) as
//     the bytes of BLOCK: the copy the program carries as read-only data.
//
// An art file (data/README.md) is a legend of colour letters and, per
// picture, rows of UTF-8 glyphs and rows of colour letters, each row between
// two bars. Anything malformed stops the build with the file and line; no
// output is left half-written.
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/cp437.h"
#include "base/utf8.h"

namespace {

using Bytes = std::vector<uint8_t>;

// The sizes the game relies on: three 80 x 25 screens and six help images.
constexpr size_t kScreenFileBytes = 7 + 80 * 25 * 2;  // 4007
constexpr size_t kHelpFileBytes = 6 * 56 * 9 * 2;     // 6048
constexpr size_t kBlockBytes = 3 * kScreenFileBytes + kHelpFileBytes;
// The header of an 80 x 25 screen file: a memory image (FD) for segment
// B800, offset 0, 4000 bytes long.
constexpr uint8_t kScreenHeader[7] = {0xFD, 0x00, 0xB8, 0x00, 0x00, 0xA0, 0x0F};

struct Failure : std::runtime_error {
  using std::runtime_error::runtime_error;
};

[[noreturn]] void Fail(const std::string& where, int line, const std::string& what) {
  throw Failure(where + ":" + std::to_string(line) + ": " + what);
}

// The code points of a UTF-8 string; a malformed sequence becomes U+FFFD,
// which then fails the code page 437 lookup with the column named.
std::u32string DecodeUtf8(const std::string& s) {
  std::u32string out;
  for (size_t i = 0; i < s.size();) {
    const zorp::Utf8Char c = zorp::DecodeUtf8At(s, i);
    out += c.valid ? c.codePoint : U'\uFFFD';
    i += c.length;
  }
  return out;
}

struct Picture {
  std::vector<std::u32string> art;
  std::vector<std::string> colours;
  std::vector<int> artLines, colourLines;  // source lines, for messages
};

struct ArtFile {
  std::string path;
  bool screen = false;  // "screen": one picture with the 7-byte header
  int width = 0, height = 0, count = 0;
  std::map<char, uint8_t> legend;
  std::vector<Picture> pictures;
};

// The text between the first and the last bar of a row line, or false when
// the line holds no row.
bool RowText(const std::string& line, std::string& row) {
  size_t first = line.find('|');
  size_t last = line.rfind('|');
  if (first == std::string::npos || first == last) return false;
  for (size_t i = 0; i < first; ++i)
    if (line[i] != ' ' && (line[i] < '0' || line[i] > '9')) return false;
  row = line.substr(first + 1, last - first - 1);
  return true;
}

std::string Trimmed(const std::string& s) {
  size_t b = s.find_first_not_of(" \t");
  if (b == std::string::npos) return "";
  return s.substr(b, s.find_last_not_of(" \t") - b + 1);
}

void ParseShape(ArtFile& f, const std::string& line, int n) {
  std::istringstream in(line);
  std::string word;
  in >> word >> f.width >> f.height;
  f.screen = word == "screen";
  f.count = 1;
  if (!f.screen) in >> f.count;
  if (!in || f.width < 1 || f.height < 1 || f.count < 1) Fail(f.path, n, "bad shape line");
  if (f.screen && (f.width != 80 || f.height != 25)) Fail(f.path, n, "a screen is 80 x 25");
}

void ParseLegendLine(ArtFile& f, const std::string& line, int n) {
  std::istringstream in(line);
  std::string letter, hex;
  in >> letter >> hex;
  if (letter.size() != 1 || hex.size() != 2 || !std::isxdigit(static_cast<unsigned char>(hex[0])) ||
      !std::isxdigit(static_cast<unsigned char>(hex[1])))
    Fail(f.path, n, "legend line: a letter, then two hex digits");
  unsigned long value = std::stoul(hex, nullptr, 16);
  if (value & 0x80) Fail(f.path, n, "attribute " + hex + " sets the blink bit");
  if (f.legend.count(letter[0])) Fail(f.path, n, "letter '" + letter + "' defined twice");
  f.legend[letter[0]] = static_cast<uint8_t>(value);
}

enum class Section { kNone, kLegend, kArt, kColours };

// Reads the whole file into `f`; the checks of sizes come afterwards.
void ParseLines(ArtFile& f, std::istream& in) {
  Section section = Section::kNone;
  std::string line, row;
  for (int n = 1; std::getline(in, line); ++n) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::string t = Trimmed(line);
    if (section == Section::kNone) {
      if (t.empty() || t[0] == '#') continue;
      if (t.rfind("screen ", 0) == 0 || t.rfind("images ", 0) == 0) ParseShape(f, t, n);
      else if (t == "legend") section = Section::kLegend;
      else if (t == "art") section = Section::kArt, f.pictures.emplace_back();
      else if (t == "colours") section = Section::kColours;
      else Fail(f.path, n, "unexpected line: " + t);
      if (section == Section::kColours && f.pictures.empty()) Fail(f.path, n, "colours before art");
    } else if (t == "end") {
      section = Section::kNone;
    } else if (section == Section::kLegend) {
      if (!t.empty() && t[0] != '#') ParseLegendLine(f, t, n);
    } else if (!RowText(line, row)) {
      if (!t.empty() && t[0] != '#') Fail(f.path, n, "a row must stand between two bars");
    } else if (section == Section::kArt) {
      f.pictures.back().art.push_back(DecodeUtf8(row));
      f.pictures.back().artLines.push_back(n);
    } else {
      f.pictures.back().colours.push_back(row);
      f.pictures.back().colourLines.push_back(n);
    }
  }
}

ArtFile ReadArtFile(const std::string& path) {
  std::ifstream in(path);
  if (!in) throw Failure(path + ": cannot be read");
  ArtFile f;
  f.path = path;
  ParseLines(f, in);
  if (f.width == 0) Fail(path, 1, "no 'screen' or 'images' line");
  if (static_cast<int>(f.pictures.size()) != f.count)
    Fail(path, 1, "expected " + std::to_string(f.count) + " pictures, found " +
                      std::to_string(f.pictures.size()));
  return f;
}

void CheckRows(const ArtFile& f, const std::vector<int>& lines, const char* what) {
  int at = lines.empty() ? 1 : lines.front();
  if (lines.size() != static_cast<size_t>(f.height))
    Fail(f.path, at, std::string(what) + ": " + std::to_string(lines.size()) + " rows, expected " +
                         std::to_string(f.height));
}

// The cells of one picture, row by row, character then attribute.
void AppendCells(const ArtFile& f, const Picture& p, Bytes& out) {
  CheckRows(f, p.artLines, "art");
  CheckRows(f, p.colourLines, "colours");
  for (int r = 0; r < f.height; ++r) {
    const std::u32string& glyphs = p.art[r];
    const std::string& letters = p.colours[r];
    if (glyphs.size() != static_cast<size_t>(f.width))
      Fail(f.path, p.artLines[r], std::to_string(glyphs.size()) + " glyphs, expected " +
                                      std::to_string(f.width));
    if (letters.size() != static_cast<size_t>(f.width))
      Fail(f.path, p.colourLines[r], std::to_string(letters.size()) + " colour letters, expected " +
                                         std::to_string(f.width));
    for (int c = 0; c < f.width; ++c) {
      int ch = zorp::UnicodeToCp437(glyphs[c]);
      if (ch < 0) Fail(f.path, p.artLines[r], "column " + std::to_string(c + 1) + ": no such glyph in code page 437");
      auto attr = f.legend.find(letters[c]);
      if (attr == f.legend.end())
        Fail(f.path, p.colourLines[r], "column " + std::to_string(c + 1) + ": letter '" +
                                           std::string(1, letters[c]) + "' is not in the legend");
      out.push_back(static_cast<uint8_t>(ch));
      out.push_back(attr->second);
    }
  }
}

Bytes BuildFile(const ArtFile& f) {
  Bytes out;
  if (f.screen) out.assign(std::begin(kScreenHeader), std::end(kScreenHeader));
  for (const Picture& p : f.pictures) AppendCells(f, p, out);
  return out;
}

Bytes ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw Failure(path + ": cannot be read");
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Written under a temporary name and renamed, so a reader never sees half a
// file and a failed build leaves the old one.
void WriteBytes(const std::string& path, const Bytes& bytes) {
  std::string temp = path + ".tmp";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out.flush()) throw Failure(temp + ": cannot be written");
  }
  std::filesystem::rename(temp, path);
}

int Generate(const std::string& dir, char** arts) {
  const char* names[4] = {"PROMO.SCR", "OVERVIEW.SCR", "PLAY.SCR", "HELP.SCR"};
  const size_t sizes[4] = {kScreenFileBytes, kScreenFileBytes, kScreenFileBytes, kHelpFileBytes};
  Bytes files[4], block;
  for (int i = 0; i < 4; ++i) {
    files[i] = BuildFile(ReadArtFile(arts[i]));
    if (files[i].size() != sizes[i])
      throw Failure(std::string(arts[i]) + ": makes " + std::to_string(files[i].size()) +
                    " bytes, the game needs " + std::to_string(sizes[i]) + " for " + names[i]);
    block.insert(block.end(), files[i].begin(), files[i].end());
  }
  std::filesystem::create_directories(dir);
  for (int i = 0; i < 4; ++i) WriteBytes(dir + "/" + names[i], files[i]);
  WriteBytes(dir + "/screens.blk", block);
  return 0;
}

Bytes ReadBlock(const std::string& blockPath) {
  Bytes block = ReadBytes(blockPath);
  if (block.size() != kBlockBytes)
    throw Failure(blockPath + ": " + std::to_string(block.size()) + " bytes, expected " +
                  std::to_string(kBlockBytes));
  return block;
}

int Append(const std::string& bare, const std::string& blockPath, const std::string& out) {
  Bytes program = ReadBytes(bare);
  Bytes block = ReadBlock(blockPath);
  program.insert(program.end(), block.begin(), block.end());
  WriteBytes(out, program);
  std::filesystem::permissions(out, std::filesystem::status(bare).permissions());
  return 0;
}

// Sixteen bytes a line, as hexadecimal numbers of the array.
std::string SourceOf(const Bytes& block) {
  std::string out =
      "// Generated by zorp_screengen from screens.blk: the four screen files,\n"
      "// byte for byte the block appended behind the program.\n"
      "#include \"platform/screenfiles.h\"\n\n"
      "namespace zorp {\n\nconst uint8_t kBuiltInBlock[kBlockBytes] = {";
  char hex[8];
  for (size_t i = 0; i < block.size(); ++i) {
    std::snprintf(hex, sizeof hex, "0x%02X,", block[i]);
    out += (i % 16 == 0 ? "\n    " : " ") + std::string(hex);
  }
  return out + "\n};\n\n}  // namespace zorp\n";
}

int Source(const std::string& blockPath, const std::string& out) {
  Bytes block = ReadBlock(blockPath);
  std::string text = SourceOf(block);
  WriteBytes(out, Bytes(text.begin(), text.end()));
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    if (argc == 5 && std::string(argv[1]) == "--append") return Append(argv[2], argv[3], argv[4]);
    if (argc == 4 && std::string(argv[1]) == "--source") return Source(argv[2], argv[3]);
    if (argc == 6) return Generate(argv[1], argv + 2);
    std::fprintf(stderr,
                 "usage: zorp_screengen OUTDIR PROMO OVERVIEW PLAY HELP\n"
                 "       zorp_screengen --append BARE BLOCK OUT\n"
                 "       zorp_screengen --source BLOCK OUT.cpp\n");
    return 2;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "zorp_screengen: %s\n", e.what());
    return 1;
  }
}
