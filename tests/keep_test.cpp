// The kept game, headless: F10 saves the game at its last step boundary and
// ends; loaded again, the game goes on where it stood, screen and value; a
// save that cannot be written says where and why and the game goes on; a
// way out the player did not choose saves first; the file stays until the
// game reaches its winner; the saved games' menu lists, refuses a damaged
// file without touching it, and deletes.
#include "app/keep.h"

#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

#include "app/actions.h"
#include "app/menus.h"
#include "app/startup.h"
#include "kit/layer.h"
#include "platform/keys.h"
#include "saves/folder.h"
#include "saves/savefile.h"
#include "setup/setup.h"
#include "support/sandbox.h"
#include "terminal/signals.h"
#include "turn_fixture.h"
#include "ui_film.h"

namespace zorp::test {
namespace {

namespace fs = std::filesystem;

std::string Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

class KeepTest : public TurnTest {
 protected:
  KeepTest() {
    DefineMenus();
    BindGameHotKeys();
    BindProbeKey();
  }
  GameChoice choice;  // as the main loop's pass holds one
  // A game from the test's game's players, from its first pass, kept in `file`.
  void Play(GameFile file = {}) { PlayKeptGame(Start(), std::move(file)); }
  Game Start() const {
    Game start = game;
    start.step = Step::kNewPass;
    start.overTheTop = 0;
    for (int p = start.numPlayers + 1; p <= 6; ++p)
      start.players[p].number = static_cast<int16_t>(p);  // as set-up makes them
    return start;
  }
  // Runs `fn` to the program's end; its exit status, -1 when it did not end.
  int Ends(const std::function<void()>& fn) {
    try {
      fn();
    } catch (const ProgramExit& e) {
      return e.status;
    } catch (const ScriptExhausted&) {
    }
    return -1;
  }
  std::vector<StoredGame> Saved() { return ListStoredGames(SavesFolder()).games; }
  Game Parsed(const StoredGame& stored) {
    SaveParse parsed = ParseSave(std::string(stored.file.bytes.begin(), stored.file.bytes.end()));
    EXPECT_TRUE(parsed.game) << parsed.error;
    return parsed.game.value_or(Game{});
  }
  // As a new program starts: nothing of the game before but the files.
  void NewProgram() {
    ResetProgram();
    TheConsole() = Console();
    ResetKeyboard();
    DefineMenus();
    BindGameHotKeys();
    BindProbeKey();
    HotKeys(HotKeyState::kOn);
  }
  // kim has scored 1,000 in the turn and is back at his throw prompt.
  void KimAtHisPrompt() {
    Players({"kim", "bob"}, 10000);
    game.players[2].score = 350;
    ScoreByHand("111234", "123");
  }
};

TEST_F(KeepTest, SavedWithF10AndLoadedAgainTheGameGoesOnWhereItStood) {
  KimAtHisPrompt();
  Game atPrompt;
  Page shown;
  Probe([&] {
    atPrompt = *GameInPlay();
    shown = Shown();
  });
  keys.Press(FKey(10)).Press(kEnter);
  Film film(sys);
  EXPECT_EQ(Ends([&] { Play(); }), 0);
  EXPECT_TRUE(film.Showed(12, 24, "Save Game and Quit - game saved."));
  for (int row : {1, 12, 25})
    EXPECT_EQ(Dump(film.frames.back(), row, 1, row, 80), std::string(80, ' '));  // cleared
  std::vector<StoredGame> saved = Saved();
  ASSERT_EQ(saved.size(), 1u);
  EXPECT_EQ(atPrompt.step, Step::kPrompt);
  EXPECT_EQ(atPrompt.turnScore, 1000);
  EXPECT_EQ(Parsed(saved[0]), atPrompt);

  NewProgram();
  Game resumed;
  Page shownAgain;
  keys.Press(kEnter);  // the one saved game
  Probe([&] {
    resumed = *GameInPlay();
    shownAgain = Shown();
  });
  ASSERT_TRUE(LoadOldGame());
  EXPECT_FALSE(Run(PlayChosenGame));
  EXPECT_EQ(resumed, atPrompt);
  EXPECT_EQ(Dump(shownAgain, 1, 1, 25, 80), Dump(shown, 1, 1, 25, 80));  // every character where it stood
  EXPECT_EQ(Saved().size(), 1u);                                         // loading leaves the file
}

TEST_F(KeepTest, AGameThatCannotBeSavedSaysWhereAndWhyAndGoesOn) {
  std::ofstream(home.data()) << "a file where the data folder should be";
  KimAtHisPrompt();
  keys.Press(FKey(10)).Press(kEnter).Type("x").Press(kEsc);
  bool goesOn = false;
  Probe([&] { goesOn = GameInPlay() != nullptr && OnScreen("Yo,"); });
  Film film(sys);
  EXPECT_EQ(Ends([&] { Play(); }), -1);
  EXPECT_TRUE(goesOn);
  bool told = false;
  for (const Page& p : film.frames) {
    const std::string text = Dump(p, 1, 1, 25, 80);
    told = told || (text.find("The game could not be saved.") != std::string::npos &&
                    text.find("/data/zorp/saves") != std::string::npos &&
                    text.find("Not a directory") != std::string::npos);
  }
  EXPECT_TRUE(told);
  EXPECT_TRUE(film.Showed(12, 31, " ZORP! Save/Quit "));  // the menu again after the box
}

// The end of input, a read error, a quit signal: found by a key read, the
// game saved at its last step boundary, the program ending as it would.
TEST_F(KeepTest, AWayOutThePlayerDidNotChooseSavesTheGameFirst) {
  struct Case {
    const char* what;
    void (*leave)();
    int status;
  };
  const Case kCases[] = {
      {"end of input", [] { LeaveProgram(1, "zorp: the input ended, so the game cannot go on"); }, 1},
      {"a hang-up", [] { LeaveBySignal(SIGHUP); }, 128 + SIGHUP},
      {"no page left for a window",
       [] {
         std::vector<std::unique_ptr<Layer>> layers;
         for (;;) layers.push_back(std::make_unique<Layer>());
       },
       1},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    for (const StoredGame& g : Saved()) RemoveStoredGame(g.path);
    NewProgram();
    KimAtHisPrompt();
    Game atPrompt;
    Probe([&] {
      atPrompt = *GameInPlay();
      c.leave();
    });
    EXPECT_EQ(Ends([&] { Play(); }), c.status);
    std::vector<StoredGame> saved = Saved();
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(Parsed(saved[0]), atPrompt);
  }
}

// A game loaded in a pass of the main loop is that pass's: ended without
// playing it (the program cut short), the pass lets its file's lock go.
TEST_F(KeepTest, AChosenGameThatIsNeverPlayedLetsItsFileGoWithItsPass) {
  KimAtHisPrompt();
  keys.Press(FKey(10)).Press(kEnter);
  ASSERT_EQ(Ends([&] { Play(); }), 0);
  ASSERT_EQ(Saved().size(), 1u);
  const std::string path = Saved()[0].path;
  NewProgram();
  SaveFault fault;
  {
    GameChoice pass;
    keys.Press(kEnter);
    ASSERT_TRUE(LoadOldGame());
    EXPECT_FALSE(GameFile::Take(path, &fault));  // held for the pass's game
  }
  EXPECT_TRUE(GameFile::Take(path, &fault)) << fault.Text();
}

// Files whose write a second quit signal reaches halfway, once: as a
// player pressing Ctrl+C while a hang-up's save is going on.
class SignalledMidWrite : public FileSystemOver {
 public:
  using FileSystemOver::FileSystemOver;
  std::unique_ptr<NewFile> CreateIn(const std::string& folder, const std::string& prefix,
                                    const std::string& suffix, Errno* error) override {
    std::unique_ptr<NewFile> file = inner().CreateIn(folder, prefix, suffix, error);
    return file ? std::make_unique<Halved>(std::move(file)) : nullptr;
  }

 private:
  class Halved : public NewFile {
   public:
    explicit Halved(std::unique_ptr<NewFile> file) : file_(std::move(file)) {}
    const std::string& name() const override { return file_->name(); }
    bool Write(const uint8_t* data, size_t size) override {
      const bool first = file_->Write(data, size / 2);
      kill(getpid(), SIGTERM);
      return file_->Write(data + size / 2, size - size / 2) && first;
    }
    bool Finish() override { return file_->Finish(); }
    int error() const override { return file_->error(); }

   private:
    std::unique_ptr<NewFile> file_;
  };
};

// With the game's own signal handlers, in a child: a hang-up is served as
// the key reader serves it, and the save it starts is reached by another
// quit signal. That one waits until the file is whole, then ends the game.
TEST_F(KeepTest, AQuitSignalDuringTheSaveWaitsForTheWriteToEnd) {
  const int ended = RunInChild([this] {
    SignalledMidWrite files(TheFiles());
    InstallFileSystem(&files);
    SetExitHandler(nullptr);
    InstallHandlers();
    KimAtHisPrompt();
    Probe([] {
      raise(SIGHUP);
      LeaveBySignal(g_quitSignal);
    });
    Play();
    return 0;
  });
  EXPECT_EQ(ended, 128 + SIGTERM);
  std::vector<StoredGame> saved = Saved();
  ASSERT_EQ(saved.size(), 1u);
  const Game kept = Parsed(saved[0]);
  EXPECT_EQ(kept.step, Step::kPrompt);
  EXPECT_EQ(kept.turnScore, 1000);
  EXPECT_EQ(kept.players[2].score, 350);
}

// Outside a game nothing is saved: the same way out at the Main Menu.
TEST_F(KeepTest, AWayOutOutsideAGameSavesNothing) {
  keys.Press(kEsc);
  EXPECT_EQ(Ends([] { LeaveProgram(1, "zorp: the input ended"); }), 1);
  EXPECT_FALSE(fs::exists(home.data()));
}

TEST_F(KeepTest, QuitWithoutSavingLeavesTheFileAsItWas) {
  KimAtHisPrompt();
  keys.Press(FKey(10)).Press(kEnter);
  ASSERT_EQ(Ends([&] { Play(); }), 0);
  ASSERT_EQ(Saved().size(), 1u);
  const std::string path = Saved()[0].path, before = Slurp(path);
  NewProgram();
  keys.Press(kEnter);
  ASSERT_TRUE(LoadOldGame());
  keys.Press(FKey(10)).Press(kDown).Press(kEnter).Type("y");
  EXPECT_EQ(Ends(PlayChosenGame), 0);
  EXPECT_EQ(Slurp(path), before);
}

// A lone player banks the winning score: the game is over, its file gone.
TEST_F(KeepTest, TheFileGoesWhenTheGameReachesItsWinner) {
  Players({"kim"}, 10000);
  game.players[1].score = 9000;
  GameFile file;
  ASSERT_EQ(file.Write(SavesFolder(), SaveText(Start())), std::nullopt);
  const std::string path = file.path();
  ScoreByHand("111234", "123");
  keys.Press(kCtrlQ);
  EXPECT_TRUE(Run([&] { Play(std::move(file)); }));
  const std::optional<EndedGame> ended = TakeGameEnded();
  ASSERT_TRUE(ended);
  EXPECT_EQ(ended->game.players[1].score, 10000);
  EXPECT_FALSE(fs::exists(path));
  EXPECT_FALSE(fs::exists(LockPathOf(path)));
}

// The menu of saved games: the newest first, the newest nine; a damaged file
// listed as damaged, refused with its name and what is wrong, and left as
// it was; Delete asks, and removes only on yes.
TEST_F(KeepTest, TheSavedGamesMenuListsRefusesTheDamagedAndDeletes) {
  fs::create_directories(home.saves());
  Players({"kim", "bob"}, 10000);
  game.players[2].score = -50;
  const std::string text = SaveText(Start());
  for (int i = 0; i < 10; ++i) {
    const std::string path = home.saves() + "/game" + std::to_string(i) + ".save";
    std::ofstream(path) << text;
    fs::last_write_time(path, fs::file_time_type::clock::now() - std::chrono::hours(10 - i));
  }
  const std::string broken = home.saves() + "/broken.save";
  std::ofstream(broken) << "ZORP saved game\nversion 1\nplayers 9\n";
  keys.Press(kEnter).Type("x");                // the damaged file, the newest, is refused
  keys.Press(kDelete).Type("n");               // on the damaged file still: no
  keys.Press(kDown).Press(kDelete).Type("y");  // game9 goes
  keys.Press(kEsc);
  Film film(sys);
  EXPECT_FALSE(LoadOldGame());
  ASSERT_GE(film.keyFrames.size(), 8u);
  const std::string menu = Dump(film.AtKey(0), 8, 1, 18, 80);
  EXPECT_NE(menu.find("ZORP! Saved Games"), std::string::npos) << menu;
  EXPECT_NE(menu.find("damaged: broken.save"), std::string::npos) << menu;
  EXPECT_NE(menu.find("kim 0, bob -50"), std::string::npos) << menu;
  EXPECT_EQ(Dump(film.AtKey(0), 19, 1, 19, 80).find("kim"), std::string::npos);  // nine items, no more
  EXPECT_NE(Dump(film.AtKey(1), 1, 1, 25, 80).find("broken.save: the file is cut short"), std::string::npos)
      << Dump(film.AtKey(1), 1, 1, 25, 80);
  EXPECT_EQ(Slurp(broken), "ZORP saved game\nversion 1\nplayers 9\n");
  EXPECT_TRUE(fs::exists(home.saves() + "/game8.save"));
  EXPECT_FALSE(fs::exists(home.saves() + "/game9.save"));
  EXPECT_TRUE(fs::exists(home.saves() + "/game0.save"));
}

// What the menu lists for a file and says when it is chosen: the file
// that failed named (the game's or its lock), its name read as UTF-8 text,
// a refusal too long for the box shown whole in a pop-up window.
TEST_F(KeepTest, TheSavedGamesMenuNamesWhatFailedInWordsThatFit) {
  Players({"kim", "bob"}, 10000);
  const std::string good = SaveText(Start()), cut = "ZORP saved game\nversion 1\nplayers 9\n";
  const std::string longName = std::string(70, 'g') + ".save";
  struct Case {
    const char* what;
    std::string name, text;
    bool lockIsFolder;
    std::string listed;
    std::vector<std::string> told;  // each on the screen after the choice
  };
  const Case kCases[] = {
      {"a later format", "n.save", "ZORP saved game\nversion 99\n", false, "saved by a newer ZORP",
       {"n.save: written by a newer version of ZORP (format 99)"}},
      {"a name in UTF-8", "caf\xc3\xa9.save", cut, false, "damaged: caf\xc3\xa9.save",
       {"caf\xc3\xa9.save: the file is cut short"}},
      {"a lock file that is a folder", "x.save", good, true, "kim 0, bob 0  kim to play",
       {".x.lock: Is a directory"}},
      {"a refusal longer than the box", longName, cut, false, "damaged: gggg",
       {std::string(60, 'g'), std::string(10, 'g') + ".save: the file is cut short"}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(home.data());
    fs::create_directories(home.saves());
    std::ofstream(home.saves() + "/" + c.name) << c.text;
    if (c.lockIsFolder) fs::create_directory(LockPathOf(home.saves() + "/" + c.name));
    NewProgram();
    keys.Press(kEnter).Type("x").Press(kEsc);
    Film film(sys);
    EXPECT_FALSE(LoadOldGame());
    ASSERT_GE(film.keyFrames.size(), 2u);
    const std::string menu = Dump(film.AtKey(0), 8, 1, 10, 80), told = Dump(film.AtKey(1), 1, 1, 25, 80);
    EXPECT_NE(menu.find(c.listed), std::string::npos) << menu;
    for (const std::string& piece : c.told) EXPECT_NE(told.find(piece), std::string::npos) << told;
  }
}

// A saves folder that cannot be read says so, with the system's reason.
TEST_F(KeepTest, ASavesFolderThatCannotBeReadSaysWhy) {
  fs::create_directories(home.data() + "/zorp");
  std::ofstream(home.saves()) << "a file where the saves folder should be";
  keys.Type("x");
  Film film(sys);
  EXPECT_FALSE(LoadOldGame());
  ASSERT_GE(film.keyFrames.size(), 1u);
  const std::string told = Dump(film.AtKey(0), 1, 1, 25, 80);
  EXPECT_NE(told.find("The saved games cannot be read:"), std::string::npos) << told;
  EXPECT_NE(told.find("Not a directory"), std::string::npos) << told;
  EXPECT_EQ(told.find("no game saved yet"), std::string::npos) << told;
}

// Each item tells its game apart: who plays, with the scores while they
// fit, and whose turn it is; names are shortened to fit six players. The
// footer names Delete.
TEST_F(KeepTest, TheSavedGamesMenuSaysWhoPlaysAndWhoseTurnItIs) {
  struct Case {
    const char* what;
    std::vector<std::string> names;
    int32_t score;  // every player's
    std::string listed;
  };
  const Case kCases[] = {
      {"two players", {"kim", "bob"}, -50, "kim -50, bob -50  kim to play"},
      {"the first seat deleted", {"", "bob", "sue"}, 350, "bob 350, sue 350  bob to play"},
      {"six long names with their scores", {"Margaret", "Benjamin", "Caroline", "Danielle", "Elisabet", "Fredrick"},
       0, "Mar 0, Ben 0, Car 0, Dan 0, Eli 0, Fre 0  Mar to play"},
      {"six long names without", {"Margaret", "Benjamin", "Caroline", "Danielle", "Elisabet", "Fredrick"},
       9950, "Marga, Benja, Carol, Danie, Elisa, Fredr  Marga to play"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(home.data());
    fs::create_directories(home.saves());
    NewProgram();
    Players(c.names, 10000);
    for (int p = 1; p <= game.numPlayers; ++p) game.players[p].score = c.score;
    std::ofstream(home.saves() + "/a.save") << SaveText(Start());
    keys.Press(kEsc);
    Film film(sys);
    EXPECT_FALSE(LoadOldGame());
    const std::string item = Dump(film.AtKey(0), 9, 1, 9, 80), footer = Dump(film.AtKey(0), 10, 1, 10, 80);
    EXPECT_NE(item.find("  " + c.listed + " "), std::string::npos) << item;
    EXPECT_NE(footer.find("<ESC> <DEL>"), std::string::npos) << footer;
  }
}

// Delete on a game that another ZORP is playing is refused at once: no
// question is asked, and the game stays.
TEST_F(KeepTest, DeleteOnAGameInUseIsRefusedBeforeItAsks) {
  Players({"kim", "bob"}, 10000);
  GameFile elsewhere;
  ASSERT_EQ(elsewhere.Write(SavesFolder(), SaveText(Start())), std::nullopt);
  keys.Press(kDelete).Type("y").Press(kEsc);
  Film film(sys);
  EXPECT_FALSE(LoadOldGame());
  for (const Page& p : film.frames) EXPECT_EQ(Dump(p, 1, 1, 25, 80).find("(Y/N)"), std::string::npos);
  EXPECT_NE(Dump(film.AtKey(1), 1, 1, 25, 80).find("That game is being played in another ZORP."), std::string::npos)
      << Dump(film.AtKey(1), 1, 1, 25, 80);
  EXPECT_TRUE(fs::exists(elsewhere.path()));
}

}  // namespace
}  // namespace zorp::test
