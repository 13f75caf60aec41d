#pragma once

#include <cstdint>
#include <istream>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace autoplay {

// One input a person gives the game, in the terms of the controls on screen: a press of an
// on-screen button (by its object path), the character rig's stick and buttons, a key.
struct Input {
  enum class Kind { Press, Stick, Hold, Release, KeyDown, KeyUp };

  Kind kind = Kind::Press;
  std::string name;    // the button's object path, the rig button's name or the key
  float x = 0, y = 0;  // the stick, each within -1..1

  static Input Press(std::string path) { return {Kind::Press, std::move(path)}; }
  static Input Stick(float x, float y) { return {Kind::Stick, {}, x, y}; }
  static Input Hold(std::string button) { return {Kind::Hold, std::move(button)}; }
  static Input Release(std::string button) { return {Kind::Release, std::move(button)}; }
  static Input KeyDown(std::string key) { return {Kind::KeyDown, std::move(key)}; }
  static Input KeyUp(std::string key) { return {Kind::KeyUp, std::move(key)}; }

  bool operator==(const Input&) const = default;
};

// An input and the frame it comes before: the number of frames the run had stepped when it was
// given.
struct TimedInput {
  int64_t frame = 0;
  Input input;
  bool operator==(const TimedInput&) const = default;
};

// A recording: "FRAME INPUT" lines (see docs/autoplay.md), ending with "FRAME end", the number
// of frames the recorded run stepped in all.
//
//   # silverback inputs 1
//   612 press /Canvas/MainMenuPanel/Controls/Play
//   3345 stick 0.70710677 -0.70710677
//   3345 hold Sprint
//   51840 end
class RecordingError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The line of one input, without its line end. Floats are written so that they read back
// exactly.
std::string FormatInput(const TimedInput& input);

// One line of a recording: an input, or nothing for a comment or a blank line. The end line is
// read by ReadRecording. Throws RecordingError for anything else.
std::optional<TimedInput> ParseInput(std::string_view line);

struct Recording {
  std::vector<TimedInput> inputs;  // in order of their frames
  int64_t endFrame = 0;
};

// Throws RecordingError naming the line number of a mistake, for frames going backwards and
// for a missing end line.
Recording ReadRecording(std::istream& in);

// Writes a recording as the run goes.
class RecordingWriter {
 public:
  explicit RecordingWriter(std::ostream& out);
  void Add(const TimedInput& input);
  void End(int64_t frames);

 private:
  std::ostream& out_;
};

}  // namespace autoplay
