// A fixture for whole turns and games: a fresh working directory holding the
// play screen, the test's game made by NewGame, scripted keys, and an
// invariant check at every key read.
//
// A test sets the players, scripts keys (keys.Type/Press/Pause; dice are set
// by hand with Insert, the faces and Ctrl+Q), and runs PlayGame, one turn or
// any part of it through Run. When the script runs out at a key read, Run
// gives back false: the game is waiting for a key there, and the test looks
// at the screen and the state at that point.
#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "support/fixture.h"
#include "support/screens.h"
#include "support/tempdir.h"

namespace zorp::test {

// Wraps the scripted keys: before every read it checks the game's
// invariants (keeping the first broken one), keeps the game in play as it
// stands, counts the reads, and stops a run that reads on and on without a
// key being taken (a spinning wait).
class CheckingKeys : public KeyInput {
 public:
  explicit CheckingKeys(KeyInput& inner) : inner_(inner) {}
  InputEvent Read(double deadline, bool wanted) override;
  std::string firstViolation;
  std::optional<Game> inPlay;  // at the last read in a game
  long reads = 0;
  long keysTaken = 0;
  long idleReadLimit = 100000;  // reads in a row that take no key

 private:
  KeyInput& inner_;
  long idleReads_ = 0;
};

// Thrown by CheckingKeys when a run reads without taking a key for too long.
struct SpinningWait {
  long reads;
};

// A play screen made by hand: every cell distinct (character and attribute
// from its row and column), with the six die faces of the rules (pips 254 in
// 0x0F) in the face areas of the dice band. Lets the captures be checked
// without the generated screen files.
Page HandMadePlayScreen();
// Writes a page as an 80 x 25 screen file.
void WriteScreenFile(const std::string& path, const Page& page);

// The three rows of face f (1-6) as the player sees them, '■' for a pip.
std::string FaceText(int f);
// The face area of die location i (1-6) on a page, as text.
std::string DieArea(const Page& page, int i);
// True when location i shows the blank die (spaces on blue).
bool DieBlank(const Page& page, int i);

// A name stored centred in 8 columns, the smaller half of the spaces on the left.
std::string Centred8(const std::string& name);

class GameTest : public ZorpTest {
 protected:
  // `playScreen`: a screen file to copy in as play.scr, or "" for the hand-made one.
  explicit GameTest(const std::string& playScreen = "");
  ~GameTest() override;

  // The test's game: players 1..n with these names (an empty name is a
  // player deleted at set-up), at its first pass.
  void Players(const std::vector<std::string>& names, int32_t winningScore = 10000);
  // A whole game from the test's game (its players, scores and winning
  // score), from its first pass, as a game starts; the test's game is then
  // the game in play as it ended, or at the key read where the script ran out.
  void PlayTheGame();
  // The same from `start` as it stands (any step boundary).
  void PlayFrom(const Game& start);
  // Runs fn; false when it stopped at a key read with nothing left in the script.
  bool Run(const std::function<void()>& fn);
  // The invariants at this moment, and the first one broken at any read so far.
  void ExpectInvariants();

  // Keys: the dice set by hand with Insert (faces of the dice in play, in
  // location order), then Ctrl+Q.
  ScriptedKeys& SetDiceKeys(const std::string& faces);

  // Presses the probe key (F4, which the game leaves unassigned), whose
  // action runs `look` right there, nested inside whatever the game is
  // waiting in: the test's eyes at that moment of the game.
  ScriptedKeys& Probe(std::function<void()> look);
  int probesRun = 0;
  static constexpr int kProbeKey = 4;
  // Binds the probe key again (after the game's own bindings replaced it).
  void BindProbeKey();

  std::string dir() const { return workDir_.path().string(); }

  CheckingKeys checking{sys.keys};
  CheckingKeys* watched = &checking;  // the reads that keep the game in play for PlayFrom

 private:
  WorkingTempDir workDir_{"zorp-game"};  // the working directory, play.scr in it
  std::deque<std::function<void()>> probes_;
};

// The generated play screen, when the build has made it.
std::string GeneratedPlayScreen(const std::string& dataDir);

// A GameTest on the play screen the build generates into `dataDir`, for
// tests that look at its pictures; a missing file fails the test plainly
// (the hand-made screen stands in so that the rest still runs).
class GeneratedScreenTest : public GameTest {
 protected:
  explicit GeneratedScreenTest(const std::string& dataDir);
};

// One player on the generated play screen with six fresh dice, whose faces
// a test lays by hand: the selection's tests, by keys and by clicks.
class DiceOnTheTableTest : public GeneratedScreenTest {
 protected:
  DiceOnTheTableTest();
  // The selection of ann's turn showing the faces of locations 1-6, reached
  // through the machine; a '-' is a die scored earlier (out of play).
  void Dice(const std::string& faces);
  // 'S' for each die in play that is marked SAVED, '.' for the others.
  std::string SavedFlags();
};

}  // namespace zorp::test
