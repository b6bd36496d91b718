// Steps of a real game in a tmux session.
#include "support/tmuxgame.h"

namespace zorp::test {

bool ToThrowPrompt(TmuxSession& s, const std::string& name, std::string* why) {
  struct Step {
    const char* waitFor;
    std::string type;
    bool enter;
  };
  const Step steps[] = {
      {"a game of six dice", "x", false},  {"ZORP! Main Menu", "", true},
      {"How many want to play", "1", true}, {"Who is PLAYER # 1 ?", name, true},
      {"Winning Score (10-900)?", "10", true},
  };
  for (const Step& step : steps) {
    if (!s.WaitFor(step.waitFor)) return *why = s.Screen(), false;
    if (!step.type.empty()) s.Type(step.type);
    if (step.enter) s.Keys("Enter");
  }
  // the name stands centred in 8 columns behind "Yo, "
  std::string centred = std::string((8 - name.size()) / 2, ' ') + name;
  if (!s.WaitFor("Yo, " + centred + "!")) return *why = s.Screen(), false;
  return true;
}

}  // namespace zorp::test
