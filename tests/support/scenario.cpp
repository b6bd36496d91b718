// The whole-game fixture.
#include "support/scenario.h"

#include "support/reach.h"

#include "game/game.h"

#include <filesystem>
#include <fstream>

#include "game/dice.h"
#include "game/invariants.h"
#include "game/playscreen.h"
#include "rules/invariants.h"
#include "platform/keys.h"

namespace zorp::test {

namespace fs = std::filesystem;

// The checks come before the inner read, so they also cover the read at which the script runs out.
// A key taken resets the idle count; without one, the read after `idleReadLimit` idle ones in a
// row throws SpinningWait.
InputEvent CheckingKeys::Read(double deadline, bool wanted) {
  ++reads;
  if (firstViolation.empty()) firstViolation = InvariantViolation();
  if (const Game* g = GameInPlay()) inPlay = *g;
  if (++idleReads_ > idleReadLimit) throw SpinningWait{reads};
  InputEvent event = inner_.Read(deadline, wanted);
  if (!event.empty()) {
    ++keysTaken;
    idleReads_ = 0;
  }
  return event;
}

namespace {

// Pips of faces 1..6, rows 1..3 of the face area ('o' a pip).
constexpr const char* kPips[7][3] = {
    {},
    {".......", "...o...", "......."},
    {".o.....", ".......", ".....o."},
    {".o.....", "...o...", ".....o."},
    {".o...o.", ".......", ".o...o."},
    {".o...o.", "...o...", ".o...o."},
    {".o...o.", ".o...o.", ".o...o."},
};
}  // namespace

// `f` must be 1-6, as row 0 of kPips holds null pointers. A pip takes three bytes in UTF-8, so the
// string's length is not its width on the screen.
std::string FaceText(int f) {
  std::string out;
  for (int r = 0; r < 3; ++r) {
    if (r > 0) out += '\n';
    for (char c : std::string(kPips[f][r])) out += c == 'o' ? "\u25A0" : " ";
  }
  return out;
}

std::string DieArea(const Page& page, int i) {
  return Dump(page, 4, kFaceCols[i], 6, kFaceCols[i] + 6);
}

bool DieBlank(const Page& page, int i) {
  for (int r = 4; r <= 6; ++r)
    for (int c = kFaceCols[i]; c < kFaceCols[i] + 7; ++c)
      if (page.Char(r, c) != ' ' || ((page.Attr(r, c) >> 4) & 7) != 1) return false;
  return true;
}

Page HandMadePlayScreen() {
  Page page;
  for (int r = 1; r <= kRows; ++r)
    for (int c = 1; c <= kCols; ++c) {
      // Characters stay within 33-122, so none is a space. Cells (1,8) and (2,1) both hold 48, but
      // their attributes, 11 and 7, tell them apart.
      page.Char(r, c) = static_cast<uint8_t>(33 + (r * 7 + c) % 90);
      page.Attr(r, c) = static_cast<uint8_t>((r * 3 + c) % 128);
    }
  for (int f = 1; f <= 6; ++f)
    for (int r = 0; r < 3; ++r)
      for (int c = 0; c < 7; ++c) {
        page.Char(4 + r, kFaceCols[f] + c) = kPips[f][r][c] == 'o' ? 254 : ' ';
        page.Attr(4 + r, kFaceCols[f] + c) = 0x0F;
      }
  return page;
}


void WriteScreenFile(const std::string& path, const Page& page) {
  std::ofstream out(path, std::ios::binary);
  const unsigned char header[7] = {0xFD, 0x00, 0xB8, 0x00, 0x00, 0xA0, 0x0F};
  out.write(reinterpret_cast<const char*>(header), 7);
  out.write(reinterpret_cast<const char*>(page.bytes.data()), kPageBytes);
}

// Outer spaces are trimmed first and anything past eight characters is cut. "ann" leaves 5 spaces,
// 2 before and 3 after; an empty or blank name becomes eight spaces.
std::string Centred8(const std::string& name) {
  size_t first = name.find_first_not_of(' ');
  std::string t = first == std::string::npos ? "" : name.substr(first, name.find_last_not_of(' ') - first + 1);
  if (t.size() >= 8) return t.substr(0, 8);
  size_t pad = 8 - t.size();
  return std::string(pad / 2, ' ') + t + std::string(pad - pad / 2, ' ');
}

std::string GeneratedPlayScreen(const std::string& dataDir) {
  fs::path p = fs::path(dataDir) / "PLAY.SCR";
  std::error_code ec;
  // 4007 is the 7-byte header and 80 x 25 cells of two bytes. A missing file gives an error size
  // that cannot match, so it too ends as an empty string.
  return fs::file_size(p, ec) == 4007 ? p.string() : std::string();
}

// `workDir_` is built before this body runs, so the relative play.scr lands in the temporary
// directory. `checking` is installed in place of `sys.keys`, which puts it in the path of the
// game's key reads.
GameTest::GameTest(const std::string& playScreen) {
  if (playScreen.empty())
    WriteScreenFile("play.scr", HandMadePlayScreen());
  else
    fs::copy_file(playScreen, "play.scr");
  InstallPlatform({&sys.display, &checking, &sys.clock, &sys.audio});
  BindProbeKey();
  HotKeys(HotKeyState::kOn);
}

GeneratedScreenTest::GeneratedScreenTest(const std::string& dataDir)
    : GameTest(GeneratedPlayScreen(dataDir)) {
  if (GeneratedPlayScreen(dataDir).empty())
    ADD_FAILURE() << "no generated PLAY.SCR in " << dataDir << ": build the data target first";
}

DiceOnTheTableTest::DiceOnTheTableTest() : GeneratedScreenTest(ZORP_DATA_DIR) {
  Players({"ann"});
  game = TurnOf(game, 1);
  SetUpPlayScreen(game);
  ResetDice();
}

void DiceOnTheTableTest::Dice(const std::string& faces) {
  // "15-3-2" goes to PromptWithout whole, its dashes marking locations 3 and 5, while SelectionOf
  // gets only the dice thrown, "1532".
  std::string thrown = faces;
  std::erase(thrown, '-');
  game = SelectionOf(PromptWithout(game, 1, faces), thrown);
  for (int i = 1; i <= 6; ++i) {
    if (game.inPlay[i])
      ShowFace(i, game.face[i]);
    else
      BlankDie(i);
  }
}

std::string DiceOnTheTableTest::SavedFlags() {
  std::string out;
  for (int i = 1; i <= 6; ++i) out += game.inPlay[i] && game.saved[i] ? 'S' : '.';
  return out;
}

void GameTest::BindProbeKey() {
  BindHotKey(kProbeKey, [this] {
    ASSERT_FALSE(probes_.empty()) << "probe key pressed with no probe queued";
    std::function<void()> look = std::move(probes_.front());
    probes_.pop_front();
    ++probesRun;
    look();
  });
}

ScriptedKeys& GameTest::Probe(std::function<void()> look) {
  probes_.push_back(std::move(look));
  return keys.Press(FKey(kProbeKey));
}

// `checking` ends with this object, so the platform must go back to the plain keys.
GameTest::~GameTest() { InstallPlatform({&sys.display, &sys.keys, &sys.clock, &sys.audio}); }

void GameTest::Players(const std::vector<std::string>& names, int32_t winningScore) {
  std::array<std::string, 7> centred;
  for (size_t i = 0; i < names.size(); ++i) centred[i + 1] = Centred8(names[i]);
  game = NewGame(centred, static_cast<int>(names.size()), winningScore);
}

void GameTest::PlayTheGame() {
  Game start = game;
  start.step = Step::kNewPass;
  start.overTheTop = 0;
  PlayFrom(start);
}

void GameTest::PlayFrom(const Game& start) {
  // Cleared so that a snapshot from an earlier run is not taken for this one. If PlayGame throws,
  // it returns no game, and the copy kept at the last key read stands in; the exception then goes
  // on to the caller.
  watched->inPlay.reset();
  try {
    game = PlayGame(start);
  } catch (...) {
    if (watched->inPlay) game = *watched->inPlay;
    throw;
  }
}

// Only the end of the script is caught: SpinningWait passes through to the caller.
bool GameTest::Run(const std::function<void()>& fn) {
  try {
    fn();
    return true;
  } catch (const ScriptExhausted&) {
    return false;
  }
}

void GameTest::ExpectInvariants() {
  EXPECT_EQ(checking.firstViolation, "");
  EXPECT_EQ(InvariantViolation(), "");
  EXPECT_EQ(Invariants(game), "");
}

ScriptedKeys& GameTest::SetDiceKeys(const std::string& faces) {
  keys.Press(kInsert).Type(faces).Press(kCtrlQ);
  return keys;
}

}  // namespace zorp::test
