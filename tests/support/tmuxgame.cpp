// Steps of a real game in a tmux session.
#include "support/tmuxgame.h"

namespace zorp::test {

namespace {

struct Step {
  const char* waitFor;
  std::string type;
  bool enter;
};

// Each step's text waited for, then its keys.
bool Through(TmuxSession& s, std::initializer_list<Step> steps, const std::string& name, std::string* why) {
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

}  // namespace

bool FromMainMenuToThrowPrompt(TmuxSession& s, const std::string& name, std::string* why) {
  return Through(s,
                 {{"ZORP! Main Menu", "", true},
                  {"How many want to play", "1", true},
                  {"Who is PLAYER # 1 ?", name, true},
                  {"Winning Score (10-900)?", "10", true}},
                 name, why);
}

bool ToThrowPrompt(TmuxSession& s, const std::string& name, std::string* why) {
  if (!s.WaitFor("a game of six dice")) return *why = s.Screen(), false;
  s.Type("x");
  return FromMainMenuToThrowPrompt(s, name, why);
}

}  // namespace zorp::test
