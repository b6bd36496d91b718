// Plays the real game headless up to a chosen moment and writes the shown
// page (4000 bytes, character and attribute per cell) to a file, for
// tools/screenshot.py to turn into the README's picture.
//
// usage: zorp_shot OUT.bin   (run in a directory holding a copy of the built
// zorp as zorp.exe, from which the screen files are unpacked)
#include <cstdio>
#include <fstream>

#include "app/startup.h"
#include "platform/headless.h"
#include "platform/keys.h"
#include "console/screen.h"

using namespace zorp;

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: zorp_shot OUT.bin\n");
    return 2;
  }
  Headless sys;
  sys.keys.Press(' ').Press(kEnter);               // past the notice, "Play a new game"
  sys.keys.Type("2").Press(kEnter);                // two players
  sys.keys.Type("Ann").Press(kEnter).Type("Bob").Press(kEnter);
  sys.keys.Type("10").Press(kEnter);               // to 10,000 points
  sys.keys.Press('t');                             // Ann throws
  sys.keys.Press(kInsert).Type("115234").Press(kCtrlQ);  // and the dice are set for the picture
  sys.keys.Type("1235");                           // mark the scoring dice
  try {
    StartUp();
    MainLoop();
  } catch (const ScriptExhausted&) {
    // the game waits for the next key: the picture is ready
  }
  std::ofstream out(argv[1], std::ios::binary);
  const Page& page = TheConsole().page(TheConsole().shown());
  out.write(reinterpret_cast<const char*>(page.bytes.data()), page.bytes.size());
  return out ? 0 : 1;
}
