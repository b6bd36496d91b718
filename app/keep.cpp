// The kept game's file and its saves (see keep.h).
#include "app/keep.h"

#include <cstdio>

#include "game/game.h"
#include "kit/box.h"
#include "platform/platform.h"
#include "rules/game.h"
#include "saves/records.h"
#include "saves/savefile.h"
#include "setup/setup.h"
#include "terminal/signals.h"

namespace zorp {

namespace {

GameFile g_file;  // the game in play's file, empty until it has one
std::optional<Game> g_chosen;
GameFile g_chosenFile;
std::optional<SaveFault> g_unrecorded;  // why the last game won has no record

constexpr size_t kShownPath = 60;  // a longer path is shown by its end

std::string Shortened(const std::string& path) {
  return path.size() <= kShownPath ? path : "..." + path.substr(path.size() - (kShownPath - 3));
}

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
  struct LetGo {
    ~LetGo() { g_file = GameFile{}; }
  } letGo;
  g_file = std::move(file);
  Game begun = start;
  if (begun.id.empty()) begun.id = NewGameId();
  Game end;
  {
    KeepingGame keeping(LeaveSaved);
    end = PlayGame(begun);
  }
  g_unrecorded = RecordGame(end);
  g_file.Remove();
}

void TellUnrecordedGame() {
  if (!g_unrecorded) return;
  const SaveFault fault = *g_unrecorded;
  g_unrecorded.reset();
  PopupText({" The game could not be recorded: ", " " + Shortened(fault.where) + ": ",
             " " + Shortened(fault.Reason()) + " "},
            " ZORP! Records ", " press <any key> to continue ", {kYellow, kRed});
}

void ChooseLoadedGame(const Game& game, GameFile file) {
  g_chosen = game;
  g_chosenFile = std::move(file);
}

void PlayChosenGame() {
  if (!g_chosen) return PlayKeptGame(NewGameValue(), GameFile{});
  const Game start = *g_chosen;
  g_chosen.reset();
  PlayKeptGame(start, std::move(g_chosenFile));
}

bool GameInPlayKept() { return GameInPlay() != nullptr; }

std::optional<SaveFault> SaveGameInPlay() {
  const Game* game = GameInPlay();
  if (!game) return std::nullopt;
  const std::string text = SaveText(*game);
  QuitSignalsHeld held;
  return g_file.Write(SavesFolder(), text);
}

void ShowSaveFault(const SaveFault& fault) {
  PopupText({" The game could not be saved. ", " ", " " + Shortened(fault.where) + " ",
             " " + Shortened(fault.Reason()) + " "},
            " Save Game and Quit ", " press <any key> to continue ", {kYellow, kRed});
}

}  // namespace zorp
