// Placeholder terminal until the ncurses one arrives: shows nothing and ends
// the program at the first key read.
#include "screen/terminal.h"

namespace zorp {

namespace {
class NullTerminal : public Terminal {
 public:
  void Present(const Console&) override {}
  int Read(double, bool) override { ExitProgram(1, "zorp: no terminal yet"); }
};
}  // namespace

std::unique_ptr<Terminal> OpenTerminal() { return std::make_unique<NullTerminal>(); }

}  // namespace zorp
