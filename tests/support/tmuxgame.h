// Steps of a real game in a tmux session, shared by the terminal tests.
#pragma once

#include <string>

#include "support/tmux.h"

namespace zorp::test {

// From the start-up notice to the first throw prompt of a one-player game
// of 10,000 points for `name` (at most 8 letters). False, with the screen
// in `why`, when a step does not show up in time.
bool ToThrowPrompt(TmuxSession& s, const std::string& name, std::string* why);

// The same from the Main Menu (a game after another).
bool FromMainMenuToThrowPrompt(TmuxSession& s, const std::string& name, std::string* why);

}  // namespace zorp::test
