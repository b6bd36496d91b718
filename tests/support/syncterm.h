// A private terminfo directory with xterm-256color plus the Sync extension
// (1 begins, 2 ends the synchronized update), for the tests and benchmarks
// of the synchronized-update marks. Header only: the benchmarks use it too.
#pragma once

#include <cstdlib>
#include <string>

namespace zorp::test {

// `dir` once the entry is compiled there, or "" without infocmp and tic.
inline std::string SyncTerminfo(const std::string& dir) {
  std::string src = dir + "/xterm-256color.src";
  std::string sync = "'\\E[?2026%?%p1%{1}%-%tl%eh%;'";
  std::string cmd = "infocmp -x xterm-256color > " + src + " && printf '\\tSync=%s,\\n' " + sync + " >> " + src +
                    " && tic -x -o " + dir + " " + src + " 2>/dev/null";
  return std::system(cmd.c_str()) == 0 ? dir : "";
}

}  // namespace zorp::test
