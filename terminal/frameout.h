// Whole frames in one write. Curses sends a screen update in pieces (it
// empties its buffer after every cursor movement), and a terminal that
// draws between two pieces shows a half-drawn frame: dice with half their
// pips. So curses writes to a descriptor of its own for the terminal; while
// a frame is drawn that descriptor points at a file in memory, and the
// frame gathered there then goes to the terminal in one write(2), between
// the synchronized-update marks when the terminal has them.
//
// Standard output stays the terminal all the while, so the signal handlers'
// last-moment restore always reaches the screen. Without a memory file (an
// old kernel, or a file-size limit too small for one) curses simply writes
// to the terminal as it goes.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace zorp {

class FrameOutput {
 public:
  // Takes descriptors of its own for the terminal on `terminalFd`; false
  // when none is left.
  bool Open(int terminalFd);
  ~FrameOutput() { Close(); }

  // The stream to give curses for its output.
  FILE* stream() const { return stream_; }

  // From Begin to End curses' output is gathered; End writes it, with
  // `before` and `after` around it, in one write, or nothing when curses
  // wrote nothing. False when the terminal took no bytes for a long time
  // and the rest of the frame was dropped: the screen must be redrawn.
  void Begin();
  bool End(std::string_view before, std::string_view after);

  // Bytes written where curses writes, in order with what curses wrote so
  // far, provided its own buffer is empty (after an update, or a change of
  // the cursor's visibility, which curses sends at once).
  void Send(std::string_view bytes);

  void Close();

 private:
  int terminal_ = -1;  // the terminal, for the frames
  int curses_ = -1;    // what curses writes to: the terminal, or memory_ during a frame
  int memory_ = -1;    // the frame being gathered, -1 when there is no memory file
  FILE* stream_ = nullptr;
  bool gathering_ = false;
  std::string frame_;
};

// Writes all of `bytes` to `fd`, waiting (at most `patience` seconds at a
// time) while it cannot take more; false when it stayed full that long.
bool WriteAll(int fd, std::string_view bytes, double patience);

}  // namespace zorp
