// The music macro reader: one pass over the text, one command at a time.
// A command either applies whole (its state change or its items) or, when
// its value is missing or out of range, stops the string with nothing of
// its own applied.
#include "sound/musicparse.h"

#include <cctype>

namespace zorp {

namespace {

// Octave 6 from C to B in whole hertz; each lower octave halves these,
// rounding to the nearest hertz with halves going up (F of octave 2 is
// 5588 / 16 = 349.25 -> 349, G+ of octave 1 is 6645 / 32 = 207.7 -> 208).
constexpr int kTopOctave[12] = {4186, 4435, 4699, 4978, 5274, 5588,
                                5920, 6272, 6645, 7040, 7459, 7902};
constexpr int kTopOctaveNumber = 6;

// Semitone above C of the letters A to G.
constexpr int kLetterSemitone[7] = {9, 11, 0, 2, 4, 5, 7};

// Digits beyond this are still read but no longer grow the value, so a
// long run of digits is simply out of range rather than an overflow.
constexpr int kNumberCeiling = 1000000;

struct Range {
  int low, high;
  bool Holds(int v) const { return v >= low && v <= high; }
};
constexpr Range kTempoRange{32, 255};
constexpr Range kLengthRange{1, 64};
constexpr Range kOctaveRange{0, 6};
constexpr Range kNoteNumberRange{0, 84};

class Reader {
 public:
  Reader(const std::string& text, MusicState& state, std::vector<MusicItem>& items)
      : text_(text), state_(state), items_(items) {}

  // Skips blanks; false at the end of the text.
  bool More() {
    while (pos_ < text_.size() && (text_[pos_] == ' ' || text_[pos_] == '\t')) ++pos_;
    return pos_ < text_.size();
  }
  size_t pos() const { return pos_; }

  // One command; false when it stops the string.
  bool Command() {
    char c = Upper(text_[pos_++]);
    switch (c) {
      case 'T': return Set(kTempoRange, state_.tempo);
      case 'L': return Set(kLengthRange, state_.length);
      case 'O': return Set(kOctaveRange, state_.octave);
      case 'N': return NoteNumber();
      case 'P': return Pause();
      case 'M': return Mode();
      default:
        if (c >= 'A' && c <= 'G') return Note(c);
        return false;
    }
  }

 private:
  static char Upper(char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); }

  bool Next(char wanted) {
    if (pos_ < text_.size() && Upper(text_[pos_]) == wanted) {
      ++pos_;
      return true;
    }
    return false;
  }

  // Reads a run of digits; false when there is none.
  bool Number(int& value) {
    size_t start = pos_;
    value = 0;
    while (pos_ < text_.size() && std::isdigit(static_cast<unsigned char>(text_[pos_]))) {
      if (value < kNumberCeiling) value = value * 10 + (text_[pos_] - '0');
      ++pos_;
    }
    return pos_ > start;
  }

  bool Value(Range range, int& value) { return Number(value) && range.Holds(value); }

  bool Set(Range range, int& target) {
    int v;
    if (!Value(range, v)) return false;
    target = v;
    return true;
  }

  bool Note(char letter) {
    int semitone = kLetterSemitone[letter - 'A'];
    if (Next('+') || Next('#')) {
      ++semitone;
    } else if (Next('-')) {
      --semitone;
    }
    int n = state_.length;
    if (pos_ < text_.size() && std::isdigit(static_cast<unsigned char>(text_[pos_])) &&
        !Value(kLengthRange, n)) {
      return false;
    }
    // Each dot adds half of what the one before it added.
    double seconds = NoteSeconds(state_.tempo, n), addition = seconds;
    while (Next('.')) {
      addition /= 2;
      seconds += addition;
    }
    Sound(NoteFrequency(state_.octave, semitone), seconds);
    return true;
  }

  bool NoteNumber() {
    int n;
    if (!Value(kNoteNumberRange, n)) return false;
    double seconds = NoteSeconds(state_.tempo, state_.length);
    if (n == 0) {
      items_.push_back({0, seconds});
    } else {
      Sound(NoteFrequency((n - 1) / 12, (n - 1) % 12), seconds);
    }
    return true;
  }

  bool Pause() {
    int n;
    if (!Value(kLengthRange, n)) return false;
    items_.push_back({0, NoteSeconds(state_.tempo, n)});
    return true;
  }

  bool Mode() {
    if (Next('F')) {
      state_.foreground = true;
    } else if (Next('B')) {
      state_.foreground = false;
    } else if (Next('N')) {
      state_.articulation = Articulation::kNormal;
    } else if (Next('L')) {
      state_.articulation = Articulation::kLegato;
    } else if (Next('S')) {
      state_.articulation = Articulation::kStaccato;
    } else {
      return false;
    }
    return true;
  }

  // A note: its tone for the sounding share of its length, then the
  // closing silence (none for legato).
  void Sound(int hz, double seconds) {
    double share = 1.0;
    if (state_.articulation == Articulation::kNormal) share = 7.0 / 8.0;
    if (state_.articulation == Articulation::kStaccato) share = 3.0 / 4.0;
    items_.push_back({hz, seconds * share});
    if (share < 1.0) items_.push_back({0, seconds - seconds * share});
  }

  const std::string& text_;
  MusicState& state_;
  std::vector<MusicItem>& items_;
  size_t pos_ = 0;
};

}  // namespace

ParsedMusic ParseMusic(const std::string& text, MusicState& state) {
  ParsedMusic result;
  Reader reader(text, state, result.items);
  while (reader.More()) {
    size_t at = reader.pos();
    if (!reader.Command()) {
      result.ok = false;
      result.stoppedAt = at;
      return result;
    }
  }
  result.stoppedAt = text.size();
  return result;
}

int NoteFrequency(int octave, int semitone) {
  // A sharp B or a flat C crosses into the next or previous octave.
  while (semitone < 0) {
    semitone += 12;
    --octave;
  }
  octave += semitone / 12;
  semitone %= 12;
  int halvings = kTopOctaveNumber - octave;
  int top = kTopOctave[semitone];
  int hz = 0;
  if (halvings <= 0) {
    hz = halvings < -8 ? 0 : top << -halvings;
  } else if (halvings < 20) {
    hz = (top + (1 << (halvings - 1))) >> halvings;
  }
  return hz >= kLowestTone ? hz : 0;
}

double NoteSeconds(int tempo, int n) { return 240.0 / (static_cast<double>(tempo) * n); }

}  // namespace zorp
