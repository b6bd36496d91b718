// Turns the bytes a terminal sends into the game's key codes and clicks.
//
// A terminal reports a key as one byte (a letter, a control character), as
// a UTF-8 character, or as an escape sequence (ESC [ A for the Up arrow,
// ESC O P for F1, ESC [ 1 5 ~ for F5 ...). The decoder keeps the bytes of a
// key that has not finished arriving; since a lone Esc press and the first
// byte of a sequence look alike, an ESC that is not followed by more bytes
// within kEscTimeout becomes the Esc key. Bytes that make no key (an
// unknown sequence, a Latin-1 byte, a cut UTF-8 character) are dropped
// without holding up the keys after them.
//
// Mouse reports (mousereport.h) come among the keys and become clicks. An
// SGR report cut across reads waits for the rest however long it takes,
// since its tail alone would read as typing: once its time limit passes,
// only the bytes that can go on the report (digits, ';', the final letter)
// are taken for it, and any other byte drops it and counts as typed. A
// legacy report's three bytes can be anything, a key typed later too: its
// tail is taken only within the time limit of an escape sequence, and a
// report cut for longer is dropped, what comes after it typed.
//
// Pure: no terminal, no clock of its own; every byte comes with the time it
// was read, so the same input always gives the same keys.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "platform/platform.h"

namespace zorp {

class KeyDecoder {
 public:
  static constexpr double kEscTimeout = 0.040;  // seconds
  static constexpr size_t kMaxQueued = 256;     // keys and clicks decoded but not yet taken
  static constexpr size_t kMaxSequence = 32;    // bytes kept of one escape sequence

  // Bytes read at time `now` (monotonic seconds).
  void Feed(std::string_view bytes, double now);
  void Feed(uint8_t byte, double now);
  // Settles a key still arriving whose time is up at `now`: a lone ESC
  // becomes Esc, an SGR mouse report goes on waiting for its rest, anything
  // else partial is dropped.
  void Expire(double now);
  // When the key still arriving times out, or infinity when none is.
  double deadline() const;

  // The next decoded key or click; empty when none.
  InputEvent Next();
  // The next decoded key, the clicks before it dropped; 0 when none (tools
  // and tests that want keys alone).
  int Pop();
  size_t queued() const { return events_.size(); }
  void DropClicks();  // the clicks decoded so far; the keys stay
  bool pending() const { return !seq_.empty(); }

 private:
  void Start(uint8_t byte, double now);
  void Continue(uint8_t byte);
  void ContinueEscape(uint8_t byte);
  void ContinueUtf8(uint8_t byte);
  void FinishCsi(uint8_t final);
  void FinishSs3(uint8_t final);
  void ContinueLegacyReport(uint8_t byte);
  bool ReportSoFar() const;
  bool GoesOnReport(uint8_t byte) const;
  void Emit(const InputEvent& event);
  void Drop() { seq_.clear(); overlong_ = false; stale_ = false; }

  std::string seq_;        // bytes of the key still arriving, ESC or UTF-8 lead first
  size_t utf8Len_ = 0;     // expected length when seq_ holds a UTF-8 character
  bool overlong_ = false;  // an escape sequence too long to keep: skip to its end
  bool stale_ = false;     // an SGR mouse report past its time limit, still waiting for its rest
  double started_ = 0;     // when seq_ began
  std::deque<InputEvent> events_;
};

// All the keys in `bytes` fed at once and settled, clicks left out (tests, tools).
std::deque<int> DecodeAll(std::string_view bytes);
// All the keys and clicks in `bytes` fed at once and settled.
std::vector<InputEvent> DecodeEvents(std::string_view bytes);

}  // namespace zorp
