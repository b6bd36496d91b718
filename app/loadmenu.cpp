// The Main Menu's " Load an old game": the saved games as a pull-down menu
// of the game's own kind, newest first, the newest nine. Each item says
// when the game was saved and who plays it, with the scores; a file that
// is not a whole saved game is listed as damaged, and one that another
// running ZORP is playing as in use. Enter loads the game (it is then
// played by the main loop's pass), Esc goes back to the Main Menu, Delete
// asks and removes the game, so that the older ones come up.
//
// A damaged file is only ever read: choosing it says what is wrong.
#include <algorithm>
#include <cstdio>
#include <string>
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

std::vector<Listed> ListGames() {
  std::vector<Listed> games;
  for (StoredGame& stored : ListStoredGames(SavesFolder())) {
    SaveParse parsed;
    if (stored.file.error) {
      parsed.error = stored.file.error == EFBIG ? "the file is too large for a saved game"
                                                : SaveFault{"", stored.file.error}.Reason();
    } else {
      parsed = ParseSave(std::string_view(reinterpret_cast<const char*>(stored.file.bytes.data()),
                                          stored.file.bytes.size()));
    }
    games.push_back({std::move(stored), std::move(parsed)});
  }
  return games;
}

void InUse() { MessageBox(MessageKind::kError, "That game is being played in another ZORP."); }

// The game taken for this program and read again under its lock (it may
// have been saved anew since the listing); false with the reason shown.
bool Load(const Listed& game) {
  if (!game.parsed.game)
    return MessageBox(MessageKind::kError, FileName(game.stored.path) + ": " + game.parsed.error), false;
  Errno error = 0;
  std::optional<GameFile> file = GameFile::Take(game.stored.path, &error);
  if (!file) return error == EWOULDBLOCK ? InUse() : void(MessageBox(MessageKind::kError, FileName(game.stored.path) + ": " + SaveFault{"", error}.Reason())), false;
  SmallFile again = TheFiles().ReadSmall(game.stored.path, kSaveBound);
  SaveParse parsed = ParseSave(std::string_view(reinterpret_cast<const char*>(again.bytes.data()), again.bytes.size()));
  if (again.error || !parsed.game)
    return MessageBox(MessageKind::kError, FileName(game.stored.path) + ": " + (again.error ? SaveFault{"", again.error}.Reason() : parsed.error)), false;
  ChooseLoadedGame(*parsed.game, std::move(*file));
  return true;
}

// Asks, then removes the game unless another ZORP is playing it.
void Delete(const Listed& game) {
  const int answer = MessageBox(MessageKind::kPrompt, "Delete the saved game of " + When(game.stored.modified) + " (Y/N)? ");
  if (answer != 'Y' && answer != 'y') return;
  Errno error = RemoveStoredGame(game.stored.path);
  if (error == EWOULDBLOCK) InUse();
  else if (error) MessageBox(MessageKind::kError, FileName(game.stored.path) + ": " + SaveFault{"", error}.Reason());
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
  auto fill = [&] {
    menu.items.clear();
    for (size_t i = 0; i < games.size() && i < kShownGames; ++i)
      menu.items.push_back({Label(games[i]), [&, i] { return (loaded = Load(games[i])) ? AfterChoice::kMenuDone : AfterChoice::kMenuAgain; }});
  };
  menu.onDelete = [&](int item) {
    Delete(games[static_cast<size_t>(item - 1)]);
    games = ListGames();
    fill();
    return games.empty() ? AfterChoice::kMenuDone : AfterChoice::kMenuAgain;
  };
  fill();
  RunMenu(menu, kMenuRow, kMenuCol);
  return loaded;
}

}  // namespace zorp
