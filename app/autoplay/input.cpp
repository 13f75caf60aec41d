/*
 * Turns inputs into lines of text and back, and reads and writes whole recordings made of such
 * lines. ReadRecording takes the version line and the end line itself and passes the other lines
 * to ParseInput, which splits them into words and checks those with the small helpers here. The
 * helpers throw RecordingError with no position, and ReadRecording adds the line number on the way
 * out. RecordingWriter writes the version line when it is constructed, so the inputs follow
 * through Add in frame order, and End comes last.
 */
#include "app/autoplay/input.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "app/autoplay/input_names.h"

namespace autoplay {

namespace {

// The first line of every recording names the version of its format.
constexpr std::string_view kHeaderStart = "# silverback inputs ";
// Compared as text with all that follows the header's start, so "1.0" or "1 x" is another version.
constexpr std::string_view kVersion = "1";

bool Blank(char c) {
  // A carriage return is white space, as in console scripts: files with CRLF line ends read.
  return c == ' ' || c == '\t' || c == '\r';
}

// The words are views into `line`, not copies: its text must outlive them, and After depends on
// their pointing into it.
std::vector<std::string_view> Words(std::string_view line) {
  std::vector<std::string_view> words;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && Blank(line[i]))
      ++i;
    const size_t start = i;
    while (i < line.size() && !Blank(line[i]))
      ++i;
    // Blanks at the line's end leave an empty word here, which is dropped: "5 end " gives two
    // words, not three.
    if (i > start) words.push_back(line.substr(start, i - start));
  }
  return words;
}

std::string FormatFloat(float value) {
  char text[32];
  // Nine significant digits are enough to tell any two floats apart; fewer could read back as a
  // neighbouring value.
  std::snprintf(text, sizeof text, "%.9g", static_cast<double>(value));
  return text;
}

float ReadStickValue(std::string_view word) {
  float value = 0;
  const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
  // from_chars stops at the first character it cannot use, so the test of `end` refuses "0.5x". It
  // also reads "nan", which would pass both range tests, as every comparison with it is false;
  // isfinite catches it.
  if (error != std::errc() || end != word.data() + word.size() || !std::isfinite(value) ||
      value < -1 || value > 1)
    throw RecordingError("a stick value is a number from -1 to 1, not '" + std::string(word) + "'");
  return value;
}

int64_t ReadFrame(std::string_view word) {
  int64_t frame = 0;
  const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), frame);
  // A number too big for int64_t sets `error`, while "-1" parses and is refused by its sign.
  if (error != std::errc() || end != word.data() + word.size() || frame < 0)
    throw RecordingError("a line starts with its frame, a whole number from 0, not '" +
                         std::string(word) + "'");
  return frame;
}

// The rest of the line after `word`, trimmed: a path may hold spaces.
std::string_view After(std::string_view line, std::string_view word) {
  // Works only when `word` is a view into `line`. In "612 press /A/Play Now" the word "press"
  // starts at 4 and is 5 long, so the rest begins at 9.
  const size_t at = static_cast<size_t>(word.data() - line.data()) + word.size();
  std::string_view rest = line.substr(at);
  while (!rest.empty() && Blank(rest.front()))
    rest.remove_prefix(1);
  while (!rest.empty() && Blank(rest.back()))
    rest.remove_suffix(1);
  return rest;
}

std::string Button(std::string_view word) {
  if (!IsRigButton(word))
    throw RecordingError("unknown button '" + std::string(word) +
                         "' (the rig's buttons: " + RigButtonNames() + ")");
  return std::string(word);
}

std::string Key(std::string_view word) {
  if (!IsKeyName(word))
    throw RecordingError("unknown key '" + std::string(word) +
                         "' (keys go by the engine's names: A, 7, Space, Left, LeftShift, ...)");
  return std::string(word);
}

// The version line, without its line end: throws unless it names the version this build reads.
void CheckHeader(std::string_view line) {
  // Trimming drops a carriage return, and also the space that ends kHeaderStart when no version
  // follows, so such a line fails the first test below.
  std::string_view text = line;
  while (!text.empty() && Blank(text.back()))
    text.remove_suffix(1);
  if (!text.starts_with(kHeaderStart))
    throw RecordingError("a recording starts with its version line '" + std::string(kHeaderStart) +
                         std::string(kVersion) + "'");
  std::string_view version = text.substr(kHeaderStart.size());
  if (version != kVersion) {
    // Keeps the message short, whatever length of text the file has here.
    if (version.size() > 24) version = version.substr(0, 24);
    throw RecordingError("the recording is of version '" + std::string(version) +
                         "'; this game reads version " + std::string(kVersion));
  }
}

}  // namespace

std::string FormatInput(const TimedInput& timed) {
  const Input& in = timed.input;
  std::string line = std::to_string(timed.frame) + " ";
  switch (in.kind) {
    case Input::Kind::Press:
      return line + "press " + in.name;
    case Input::Kind::Stick:
      return line + "stick " + FormatFloat(in.x) + " " + FormatFloat(in.y);
    case Input::Kind::Hold:
      return line + "hold " + in.name;
    case Input::Kind::Release:
      return line + "release " + in.name;
    case Input::Kind::KeyDown:
      return line + "key " + in.name + " down";
    case Input::Kind::KeyUp:
      return line + "key " + in.name + " up";
  }
  // Reached only by a kind outside the enumerators; the switch has no default, so compilers can
  // warn when a new kind is not handled.
  return line;
}

std::optional<TimedInput> ParseInput(std::string_view line) {
  const std::vector<std::string_view> words = Words(line);
  // Only a first word starting with '#' makes a comment; further along the line the character is
  // part of the input.
  if (words.empty() || words[0].starts_with('#')) return std::nullopt;
  if (words.size() < 2) throw RecordingError("a line is FRAME INPUT");
  TimedInput timed{ReadFrame(words[0]), {}};
  const std::string_view verb = words[1];
  // A press takes its path from here rather than from `words`, so that spaces inside the path
  // survive as written.
  const std::string rest(After(line, verb));
  // For the verbs that take a single name: returns the third word, and refuses a missing or an
  // extra one.
  auto one = [&](const char* usage) {
    if (words.size() != 3) throw RecordingError(std::string("usage: FRAME ") + usage);
    return std::string(words[2]);
  };
  if (verb == "press") {
    if (rest.empty()) throw RecordingError("usage: FRAME press PATH");
    timed.input = Input::Press(rest);
  } else if (verb == "stick") {
    if (words.size() != 4) throw RecordingError("usage: FRAME stick X Y");
    timed.input = Input::Stick(ReadStickValue(words[2]), ReadStickValue(words[3]));
  } else if (verb == "hold") {
    timed.input = Input::Hold(Button(one("hold BUTTON")));
  } else if (verb == "release") {
    timed.input = Input::Release(Button(one("release BUTTON")));
  } else if (verb == "key") {
    // The count is tested first, so words[3] is read only when it exists.
    if (words.size() != 4 || (words[3] != "down" && words[3] != "up"))
      throw RecordingError("usage: FRAME key NAME down|up");
    timed.input = words[3] == "down" ? Input::KeyDown(Key(words[2])) : Input::KeyUp(Key(words[2]));
  } else {
    throw RecordingError("unknown input '" + std::string(verb) +
                         "' (press, stick, hold, release, key, end)");
  }
  return timed;
}

Recording ReadRecording(std::istream& in) {
  Recording recording;
  std::string line;
  int number = 0;
  bool ended = false;
  while (std::getline(in, line)) {
    ++number;
    try {
      // Comes before ParseInput, which would skip the version line as a comment because of its
      // '#'.
      if (number == 1) {
        CheckHeader(line);
        continue;
      }
      const std::vector<std::string_view> words = Words(line);
      // Blank lines and comments may still follow the end; a second end line is refused here too.
      if (ended && !words.empty() && !words[0].starts_with('#'))
        throw RecordingError("nothing may follow the end line");
      if (words.size() == 2 && words[1] == "end") {
        recording.endFrame = ReadFrame(words[0]);
        // With no inputs the end may be at frame 0. It may also equal the last input's frame.
        const int64_t last = recording.inputs.empty() ? 0 : recording.inputs.back().frame;
        if (recording.endFrame < last)
          throw RecordingError("the end comes before the last input's frame");
        ended = true;
        continue;
      }
      std::optional<TimedInput> timed = ParseInput(line);
      if (!timed) continue;
      // Equal frames are allowed: several inputs can come before one frame, and they keep the
      // file's order.
      if (!recording.inputs.empty() && timed->frame < recording.inputs.back().frame)
        throw RecordingError("frames go backwards");
      recording.inputs.push_back(std::move(*timed));
    } catch (const RecordingError& e) {
      throw RecordingError("line " + std::to_string(number) + ": " + e.what());
    }
  }
  if (number == 0) throw RecordingError("line 1: the recording is empty");
  // End writes this line last, so a run that stopped before calling it leaves a file that is
  // refused here.
  if (!ended) throw RecordingError("no end line: the recording was cut short");
  return recording;
}

RecordingWriter::RecordingWriter(std::ostream& out) : out_(out) {
  // The second line starts with '#', so ParseInput passes over it when the file is read back.
  out_ << kHeaderStart << kVersion << "\n# FRAME INPUT: the input comes before that frame runs\n";
}

void RecordingWriter::Add(const TimedInput& input) {
  out_ << FormatInput(input) << "\n";
}

void RecordingWriter::End(int64_t frames) {
  out_ << frames << " end\n";
  out_.flush();
}

}  // namespace autoplay
