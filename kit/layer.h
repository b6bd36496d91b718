// The page layers of the windows. A window is drawn on a fresh page that
// starts as a copy of the visible one (the Layer's construction), put on
// the screen complete in one step (Show), and removed when the Layer ends,
// which shows the untouched page below again. The layer depth is the
// console's own written and shown page, so layers nest as windows do.
//
// A Layer that ends while an exception passes through it (the program's end
// in a test, or a test's script running out in the middle of a window)
// leaves the pages as they are, so the screen of that moment can still be
// looked at.
#pragma once

namespace zorp {

class Layer {
 public:
  Layer();   // a new page over the shown one; drawing goes there
  ~Layer();  // closes the layer unless Close did already
  Layer(const Layer&) = delete;
  Layer& operator=(const Layer&) = delete;

  void Show();   // the drawn page goes on the screen
  void Close();  // early, e.g. before a notice over the screen below

 private:
  bool open_ = true;
  int exceptions_;  // uncaught exceptions when the layer opened
};

}  // namespace zorp
