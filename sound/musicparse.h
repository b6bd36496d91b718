// Music macro strings turned into queue items.
//
// A string is read left to right as commands (T tempo, L length, O octave,
// notes A-G with +/#/- and an optional length and dots, N note number,
// P pause, MF/MB mode, MN/ML/MS articulation); blanks and tabs between
// commands are skipped and letters may be in either case. The state the
// commands set lasts from one string to the next. A command with a missing
// or out-of-range value stops the string there: the items before it stand.
//
// An item is a tone (hz > 0) or a silence (hz 0) with a duration. A note of
// normal or staccato articulation is two items, its tone and its closing
// silence; a rest, a pause or a legato note is one.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace zorp {

enum class Articulation { kNormal, kLegato, kStaccato };

struct MusicState {
  int tempo = 120;  // quarter notes a minute
  int length = 4;   // 1/length of a whole note
  int octave = 4;
  Articulation articulation = Articulation::kNormal;
  bool foreground = true;
};

struct MusicItem {
  int hz = 0;  // 0: silence
  double seconds = 0;
};

struct ParsedMusic {
  std::vector<MusicItem> items;
  bool ok = true;         // false: the string stopped at a bad command
  size_t stoppedAt = 0;   // offset of that command (the text's size when ok)
};

// Reads `text` with `state` (changed in place by its commands).
ParsedMusic ParseMusic(const std::string& text, MusicState& state);

// The whole-hertz pitch of a semitone (0 = C .. 11 = B) of an octave; a
// semitone outside 0..11 reaches into the neighbouring octave. Pitches
// below the audible floor come back as 0 (silent).
int NoteFrequency(int octave, int semitone);

// Frequencies below this are silent.
constexpr int kLowestTone = 37;

// Seconds of a note or pause of length n (1/n of a whole note) at tempo t.
double NoteSeconds(int tempo, int n);

}  // namespace zorp
