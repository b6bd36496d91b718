// Placeholder unpacking until the screen files are built.
#include "app/unpack.h"

#include "screen/screen.h"

namespace zorp {

void UnpackScreenFiles() { Print("Unpacking and loading user interface, please wait . . .", true); }
int FileMissing(const std::string&) { return 1; }

}  // namespace zorp
