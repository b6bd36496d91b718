// The kept game's file and its saves (see keep.h).
#include "app/keep.h"

#include <cstdio>

#include "base/cp437.h"
#include "game/game.h"
#include "kit/box.h"
#include "platform/platform.h"
#include "rules/game.h"
#include "saves/records.h"
#include "saves/savefile.h"
#include "terminal/signals.h"

namespace zorp {

namespace {

// Both point into frames that own them (PlayKeptGame's, a GameChoice), so
// that nothing kept here outlives the game or the pass it belongs to.
GameFile* g_kept = nullptr;  // the game in play's file, empty until it has one
GameChoice* g_choice = nullptr;
std::optional<SaveFault> g_unrecorded;  // why the last game won has no record

constexpr size_t kShownPath = 60;  // a longer path is shown by its end

std::string Shortened(const std::string& path) {
  return path.size() <= kShownPath ? path : "..." + path.substr(path.size() - (kShownPath - 3));
}

// Where a fault happened as a window shows it: the path's UTF-8 read as a
// player's name is, a long one by its end.
std::string ShownPlace(const SaveFault& fault) { return Shortened(Utf8ToCp437(fault.where)); }

// The terminal back, then what the player must know on standard error.
void RestoreAndTell(const std::string& message) {
  if (Sys().display) Sys().display->Restore();
  if (!message.empty()) std::fprintf(stderr, "%s\n", message.c_str());
}

// The game at its last step boundary saved, then the end as it would have
// come: by the signal (the watchdog set again), or with the status.
[[noreturn]] void LeaveSaved(const GameLeaving& leaving) {
  HoldWatchdog();
  std::string message = leaving.message;
  if (std::optional<SaveFault> fault = SaveGameInPlay())
    message +=
        (message.empty() ? "" : "\n") + std::string("zorp: the game could not be saved: ") + fault->Text();
  if (leaving.signal == 0 || ExitHandlerInstalled())
    ExitProgram(leaving.signal ? 128 + leaving.signal : leaving.status, message);
  QuitBy(leaving.signal, [&message] { RestoreAndTell(message); });
}

// The game reached its winner's announcement: its file has no more use.
// One that cannot be removed stays, to be listed (and deleted) later.
void RemoveEndedGame(GameFile& file) { file.Remove(); }

// A game that reached its winner with a person at the table is recorded.
std::optional<SaveFault> RecordGame(const Game& end) {
  if (end.step != Step::kOver) return std::nullopt;
  const GameRecord record = RecordOf(end, WhenText(Sys().clock->Local()));
  if (!AnyPerson(record)) return std::nullopt;
  QuitSignalsHeld held;
  return AddRecord(RecordsPath(), record);
}

}  // namespace

// The file is let go however the game is left (its lock with it), and
// removed when the game reached its end, once the game is recorded.
void PlayKeptGame(const Game& start, GameFile file) {
  struct Kept {
    explicit Kept(GameFile* file) : was(g_kept) { g_kept = file; }
    ~Kept() { g_kept = was; }
    GameFile* was;
  } kept(&file);
  Game begun = start;
  if (begun.id.empty()) begun.id = NewGameId();
  Game end;
  {
    KeepingGame keeping(LeaveSaved);
    end = PlayGame(begun);
  }
  g_unrecorded = RecordGame(end);
  RemoveEndedGame(file);
}

GameChoice::GameChoice() : outer_(g_choice) { g_choice = this; }
GameChoice::~GameChoice() { g_choice = outer_; }

void TellUnrecordedGame() {
  if (!g_unrecorded) return;
  const SaveFault fault = *g_unrecorded;
  g_unrecorded.reset();
  PopupText({" The game could not be recorded: ", " " + ShownPlace(fault) + ": ",
             " " + Shortened(fault.Reason()) + " "},
            " ZORP! Records ", " press <any key> to continue ", {kYellow, kRed});
}

void ChooseGame(const Game& game, GameFile file) {
  if (!g_choice) return;  // nothing would play it: its lock goes with `file`
  g_choice->game_ = game;
  g_choice->file_ = std::move(file);
}

void PlayChosenGame() {
  if (!g_choice || !g_choice->game_) return;
  const Game start = *g_choice->game_;
  g_choice->game_.reset();
  PlayKeptGame(start, std::move(g_choice->file_));
}

bool GameInPlayKept() { return g_kept && GameInPlay() != nullptr; }

std::optional<SaveFault> SaveGameInPlay() {
  const Game* game = GameInPlay();
  if (!game || !g_kept) return std::nullopt;
  const std::string text = SaveText(*game);
  QuitSignalsHeld held;
  return g_kept->Write(SavesFolder(), text);
}

void ShowSaveFault(const SaveFault& fault) {
  PopupText({" The game could not be saved. ", " ", " " + ShownPlace(fault) + " ",
             " " + Shortened(fault.Reason()) + " "},
            " Save Game and Quit ", " press <any key> to continue ", {kYellow, kRed});
}

}  // namespace zorp
