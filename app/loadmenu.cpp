// The Main Menu's " Load an old game": the saved games as a pull-down menu
// of the game's own kind, newest first, the newest nine. Each item says
// when the game was saved and who plays it, with the scores; a file that
// is not a whole saved game is listed as damaged, and one that another
// running ZORP is playing as in use. Enter loads the game (it is then
// played by the main loop's pass), Esc goes back to the Main Menu, Delete
// asks and removes the game, so that the older ones come up.
//
// A damaged file is only ever read: choosing it says what is wrong.
#include <cerrno>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/keep.h"
#include "app/startup.h"
#include "kit/menu.h"
#include "kit/msgbox.h"
#include "platform/clock.h"
#include "saves/folder.h"
#include "saves/savefile.h"

namespace zorp {

namespace {

constexpr size_t kShownGames = 9;
constexpr size_t kLabelWidth = 60;  // the menu stays inside the screen
constexpr int kMenuRow = 8, kMenuCol = 9;

// A stored game with what its bytes give: the game, or why not.
struct Listed {
  StoredGame stored;
  SaveParse parsed;
};

std::string FileName(const std::string& path) { return path.substr(path.rfind('/') + 1); }

std::string When(int64_t modified) {
  const LocalTime t = LocalTimeAt(modified);
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d", t.year, t.month, t.day, t.hour, t.minute);
  return text;
}

std::string Players(const Game& game) {
  std::string text;
  for (int p = 1; p <= game.numPlayers; ++p) {
    const std::string& name = game.players[p].name;
    size_t first = name.find_first_not_of(' ');
    if (first == std::string::npos) continue;  // a deleted seat
    if (!text.empty()) text += ", ";
    text += name.substr(first, name.find_last_not_of(' ') - first + 1) + " " +
            std::to_string(game.players[p].score);
  }
  return text;
}

std::string Label(const Listed& game) {
  std::string label = When(game.stored.modified) + "  ";
  if (game.stored.inUse) label += "(in use) ";
  label += game.parsed.game ? Players(*game.parsed.game) : "damaged: " + FileName(game.stored.path);
  if (label.size() > kLabelWidth) label = label.substr(0, kLabelWidth - 3) + "...";
  return label;
}

std::string_view TextOf(const FileBytes& bytes) {
  return std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

// The game in the file, or why there is none: what the reader says, or the
// system's reason when the file could not be read.
SaveParse Parse(const SmallFile& file) {
  if (file.error == 0) return ParseSave(TextOf(file.bytes));
  SaveParse refused;
  refused.error =
      file.error == EFBIG ? "the file is too large for a saved game" : SaveFault{"", file.error}.Reason();
  return refused;
}

std::vector<Listed> ListGames() {
  std::vector<Listed> games;
  for (StoredGame& stored : ListStoredGames(SavesFolder())) {
    SaveParse parsed = Parse(stored.file);
    games.push_back({std::move(stored), std::move(parsed)});
  }
  return games;
}

// An error box naming the file and what is wrong with it.
void Refuse(const std::string& path, const std::string& what) {
  MessageBox(MessageKind::kError, FileName(path) + ": " + what);
}

void RefuseInUse() { MessageBox(MessageKind::kError, "That game is being played in another ZORP."); }

// The game taken for this program and read again under its lock (it may
// have been saved anew since the listing); false, the reason shown, when
// it cannot be had.
bool Load(const Listed& game) {
  const std::string& path = game.stored.path;
  if (!game.parsed.game) return Refuse(path, game.parsed.error), false;
  Errno error = 0;
  std::optional<GameFile> file = GameFile::Take(path, &error);
  if (!file && error == EWOULDBLOCK) return RefuseInUse(), false;
  if (!file) return Refuse(path, SaveFault{"", error}.Reason()), false;
  const SaveParse parsed = Parse(TheFiles().ReadSmall(path, kSaveBound));
  if (!parsed.game) return Refuse(path, parsed.error), false;
  ChooseLoadedGame(*parsed.game, std::move(*file));
  return true;
}

// Asks, then removes the game unless another ZORP is playing it.
void Delete(const Listed& game) {
  const int answer =
      MessageBox(MessageKind::kPrompt, "Delete the saved game of " + When(game.stored.modified) + " (Y/N)? ");
  if (answer != 'Y' && answer != 'y') return;
  const Errno error = RemoveStoredGame(game.stored.path);
  if (error == EWOULDBLOCK)
    RefuseInUse();
  else if (error)
    Refuse(game.stored.path, SaveFault{"", error}.Reason());
}

// The menu's items: the newest nine, each loading its game.
void Fill(Menu& menu, const std::vector<Listed>& games, bool& loaded) {
  menu.items.clear();
  for (size_t i = 0; i < games.size() && i < kShownGames; ++i) {
    const Listed& game = games[i];
    menu.items.push_back({Label(game), [&game, &loaded] {
                            loaded = Load(game);
                            return loaded ? AfterChoice::kMenuDone : AfterChoice::kMenuAgain;
                          }});
  }
}

}  // namespace

bool LoadOldGame() {
  std::vector<Listed> games = ListGames();
  if (games.empty()) {
    MessageBox(MessageKind::kNotice, "Load an old game -- no game saved yet");
    return false;
  }
  bool loaded = false;
  Menu menu;
  menu.title = " ZORP! Saved Games";
  menu.onDelete = [&](int item) {
    Delete(games[static_cast<size_t>(item - 1)]);
    games = ListGames();
    Fill(menu, games, loaded);
    return games.empty() ? AfterChoice::kMenuDone : AfterChoice::kMenuAgain;
  };
  Fill(menu, games, loaded);
  RunMenu(menu, kMenuRow, kMenuCol);
  return loaded;
}

}  // namespace zorp
