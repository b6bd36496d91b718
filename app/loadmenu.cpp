// The Main Menu's " Load an old game": the saved games as a pull-down menu
// of the game's own kind, newest first, the newest nine. Each item says
// when the game was saved, who plays it (with the scores, while they fit)
// and whose turn it is; a file that is not a whole saved game is listed as
// damaged (one of a later format as saved by a newer ZORP), and one that
// another running ZORP is playing as in use. Enter loads the game (it is
// then played by the main loop's pass), Esc goes back to the Main Menu,
// Delete asks and removes the game, so that the older ones come up.
//
// A damaged file is only ever read: choosing it says what is wrong. A
// refusal names the file that failed (the game's or its lock file), its
// name read as UTF-8 text; one too long for the message box is shown whole
// in a pop-up window.
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/keep.h"
#include "app/startup.h"
#include "base/cp437.h"
#include "kit/box.h"
#include "kit/menu.h"
#include "kit/msgbox.h"
#include "platform/clock.h"
#include "rules/rules.h"
#include "saves/folder.h"
#include "saves/savefile.h"

namespace zorp {

namespace {

constexpr size_t kShownGames = 9;
constexpr size_t kLabelWidth = 74;  // the widest menu's frame ends at the screen's column 79
constexpr int kMenuRow = 8, kMenuCol = 9;
constexpr int kLastColumn = 79;
constexpr size_t kPopupWidth = 60;  // a refusal's lines in its pop-up window
constexpr size_t kShortestName = 3;  // names are shortened to this, no further

// A stored game with what its bytes give: the game, or why not.
struct Listed {
  StoredGame stored;
  SaveParse parsed;
};

// The last part of a path, read as UTF-8 as a player's name is.
std::string FileName(const std::string& path) { return Utf8ToCp437(path.substr(path.rfind('/') + 1)); }

std::string When(int64_t modified) {
  const LocalTime t = LocalTimeAt(modified);
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d", t.year, t.month, t.day, t.hour, t.minute);
  return text;
}

// A player's name without its centring, at most `width` characters.
std::string NameOf(const Game& game, int p, size_t width) { return TrimmedName(game, p).substr(0, width); }

// Whose turn it is: at the start of a pass, the first seat that plays.
int ToPlay(const Game& game) {
  if (game.step != Step::kNewPass) return PlayerPresent(game, game.currentPlayer) ? game.currentPlayer : 0;
  for (int p = 1; p <= game.numPlayers; ++p)
    if (PlayerPresent(game, p)) return p;
  return 0;
}

// "kim 1000, bob 350  kim to play", the names at most `width` long.
std::string Players(const Game& game, size_t width, bool scores) {
  std::string text;
  for (int p = 1; p <= game.numPlayers; ++p) {
    const std::string name = NameOf(game, p, width);
    if (name.empty()) continue;
    if (!text.empty()) text += ", ";
    text += scores ? name + " " + std::to_string(game.players[p].score) : name;
  }
  if (const int next = ToPlay(game)) text += "  " + NameOf(game, next, width) + " to play";
  return text;
}

// The game's players as fully as the line takes them: the names shortened
// first, then the scores left out, the end cut only after that.
std::string PlayersWithin(const Game& game, size_t room) {
  for (bool scores : {true, false})
    for (size_t width = 8; width >= kShortestName; --width)
      if (std::string text = Players(game, width, scores); text.size() <= room) return text;
  const std::string text = Players(game, kShortestName, false);
  return text.substr(0, room - 3) + "...";
}

std::string Label(const Listed& game) {
  std::string label = When(game.stored.modified) + "  ";
  if (game.stored.inUse) label += "(in use) ";
  if (game.parsed.game) return label + PlayersWithin(*game.parsed.game, kLabelWidth - label.size());
  label += game.parsed.newer ? "saved by a newer ZORP" : "damaged: " + FileName(game.stored.path);
  return label.size() <= kLabelWidth ? label : label.substr(0, kLabelWidth - 3) + "...";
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

// `text` in lines of at most `width`, broken at spaces (a longer word, a
// path say, where it must).
std::vector<std::string> Wrapped(const std::string& text, size_t width) {
  std::vector<std::string> lines{""};
  for (size_t at = 0; at < text.size();) {
    const size_t space = text.find(' ', at);
    std::string word = text.substr(at, space == std::string::npos ? std::string::npos : space - at);
    at = space == std::string::npos ? text.size() : space + 1;
    for (; word.size() > width; word.erase(0, width)) lines.push_back(word.substr(0, width));
    std::string& last = lines.back();
    if (last.empty() || last.size() + 1 + word.size() > width) lines.push_back(word);
    else last += " " + word;
  }
  if (lines.front().empty()) lines.erase(lines.begin());
  return lines;
}

// An error box; a text longer than its line, in a pop-up window whole.
void Tell(const std::string& text) {
  if (PrepareMessage(text).text.find(text) != std::string::npos) return void(MessageBox(MessageKind::kError, text));
  std::vector<std::string> lines;
  for (const std::string& line : Wrapped(text, kPopupWidth)) lines.push_back(" " + line + " ");
  PopupText(lines, " Load an old game ", " press <any key> to continue ", {kYellow, kRed});
}

// An error naming the file that failed and what is wrong with it.
void Refuse(const std::string& path, const std::string& what) { Tell(FileName(path) + ": " + what); }
void Refuse(const SaveFault& fault) { Refuse(fault.where, fault.Reason()); }

void RefuseInUse() { MessageBox(MessageKind::kError, "That game is being played in another ZORP."); }

// The saved games, or nullopt once a folder that cannot be read was told.
std::optional<std::vector<Listed>> ListGames() {
  StoredGames listing = ListStoredGames(SavesFolder());
  if (listing.fault && listing.fault->error != ENOENT) {
    Tell("The saved games cannot be read: " + Utf8ToCp437(listing.fault->Text()));
    return std::nullopt;
  }
  std::vector<Listed> games;
  for (StoredGame& stored : listing.games) {
    SaveParse parsed = Parse(stored.file);
    games.push_back({std::move(stored), std::move(parsed)});
  }
  return games;
}

// The game taken for this program and read again under its lock (it may
// have been saved anew since the listing); false, the reason shown, when
// it cannot be had.
bool Load(const Listed& game) {
  const std::string& path = game.stored.path;
  if (!game.parsed.game) return Refuse(path, game.parsed.error), false;
  SaveFault fault;
  std::optional<GameFile> file = GameFile::Take(path, &fault);
  if (!file && fault.error == EWOULDBLOCK) return RefuseInUse(), false;
  if (!file) return Refuse(fault), false;
  const SaveParse parsed = Parse(TheFiles().ReadSmall(path, kSaveBound));
  if (!parsed.game) return Refuse(path, parsed.error), false;
  ChooseGame(*parsed.game, std::move(*file));
  return true;
}

// The question before a game is deleted: true on yes.
bool DeleteConfirmed(const Listed& game) {
  const int answer =
      MessageBox(MessageKind::kPrompt, "Delete the saved game of " + When(game.stored.modified) + " (Y/N)? ");
  return answer == 'Y' || answer == 'y';
}

// Asks, then removes the game; one that another ZORP is playing is
// refused before the question (and after it, when it was taken meanwhile).
void Delete(const Listed& game) {
  if (TheFiles().HeldElsewhere(LockPathOf(game.stored.path))) return RefuseInUse();
  if (!DeleteConfirmed(game)) return;
  const std::optional<SaveFault> fault = RemoveStoredGame(game.stored.path);
  if (fault && fault->error == EWOULDBLOCK)
    RefuseInUse();
  else if (fault)
    Refuse(*fault);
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

// The menu stands where it always has, moved left only as far as its
// widest item needs.
int MenuColumn(const Menu& menu) {
  size_t widest = 0;
  for (const MenuItem& item : menu.items) widest = std::max(widest, item.label.size());
  return std::min(kMenuCol, kLastColumn - 3 - static_cast<int>(widest));
}

}  // namespace

bool LoadOldGame() {
  std::optional<std::vector<Listed>> listed = ListGames();
  if (!listed) return false;
  std::vector<Listed> games = std::move(*listed);
  if (games.empty()) {
    MessageBox(MessageKind::kNotice, "Load an old game -- no game saved yet");
    return false;
  }
  bool loaded = false;
  Menu menu;
  menu.title = " ZORP! Saved Games";
  menu.footer = MenuKeysLegend() + "<DEL> ";
  menu.onDelete = [&](int item) {
    Delete(games[static_cast<size_t>(item - 1)]);
    games = ListGames().value_or(std::vector<Listed>{});
    Fill(menu, games, loaded);
    return games.empty() ? AfterChoice::kMenuDone : AfterChoice::kMenuAgain;
  };
  Fill(menu, games, loaded);
  RunMenu(menu, kMenuRow, MenuColumn(menu));
  return loaded;
}

}  // namespace zorp
