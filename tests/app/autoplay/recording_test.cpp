// The recording format: every input reads back as it was written (floats exactly), and a
// damaged file is refused with the line that is wrong.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/autoplay/input.h"

namespace {

using autoplay::Input;
using autoplay::ReadRecording;
using autoplay::RecordingError;
using autoplay::TimedInput;

// Writes the inputs in the order given and closes the text with End(end). The closing line is
// needed because ReadRecording throws on text without one.
std::string Written(const std::vector<TimedInput>& inputs, int64_t end) {
  std::ostringstream out;
  autoplay::RecordingWriter writer(out);
  for (const TimedInput& input : inputs)
    writer.Add(input);
  writer.End(end);
  return out.str();
}

TEST(Recording, EveryInputReadsBackAsWritten) {
  // Frames may repeat but not go down, so 12, 13 and 41 each stand twice. The long fractions are
  // there because a writer that rounded to a few digits would read back as a different float and
  // fail the comparison.
  const std::vector<TimedInput> inputs = {
      {0, Input::Press("/Canvas/MainMenuPanel/Controls/Play")},
      {12, Input::Press("/City/Block 3/Building.001")},  // names may hold spaces and dots
      {12, Input::Stick(0.1f, -1)},
      {13, Input::Stick(0.70710677f, 0.70710677f)},
      {13, Input::Stick(-0.000669879839f, 0.999999821f)},
      {40, Input::Hold("Sprint")},
      {41, Input::Release("Sprint")},
      {41, Input::KeyDown("LeftShift")},
      {90, Input::KeyUp("LeftShift")},
  };
  std::istringstream in(Written(inputs, 120));
  const autoplay::Recording read = ReadRecording(in);
  EXPECT_EQ(read.inputs, inputs);
  // The end frame is kept apart from the inputs: here it is 120, thirty frames after the last
  // input at 90.
  EXPECT_EQ(read.endFrame, 120);
}

TEST(Recording, CommentsAndBlankLinesAreSkipped) {
  // Spaces around the input are dropped, so the path is "/A/B" without its trailing blanks. A
  // comment may follow the end line, though an input there is an error.
  std::istringstream in("# a note\n\n  5 press /A/B   \n# another\n7 end\n# after the end\n");
  const autoplay::Recording read = ReadRecording(in);
  ASSERT_EQ(read.inputs.size(), 1u);
  EXPECT_EQ(read.inputs[0], (TimedInput{5, Input::Press("/A/B")}));
}

TEST(Recording, MistakesNameTheirLine) {
  struct Case {
    const char* text;
    const char* says;
  };
  // Lines count from 1, and a missing end has no line to name. "nan" needs its own case because it
  // compares false with both bounds, so a plain test for being below -1 or above 1 would let it
  // through.
  const Case cases[] = {
      {"x press /A\n9 end\n", "line 1: a line starts with its frame"},
      {"-3 press /A\n9 end\n", "line 1: a line starts with its frame"},
      {"1 press /A\n1 jump\n9 end\n", "line 2: unknown input 'jump'"},
      {"1 press\n9 end\n", "line 1: usage: FRAME press PATH"},
      {"1 stick 0.5\n9 end\n", "line 1: usage: FRAME stick X Y"},
      {"1 stick 1.5 0\n9 end\n", "line 1: a stick value is a number from -1 to 1"},
      {"1 stick nan 0\n9 end\n", "line 1: a stick value"},
      {"1 hold\n9 end\n", "line 1: usage: FRAME hold BUTTON"},
      {"1 key Space sideways\n9 end\n", "line 1: usage: FRAME key NAME down|up"},
      {"5 press /A\n4 press /B\n9 end\n", "line 2: frames go backwards"},
      {"5 press /A\n4 end\n", "line 2: the end comes before the last input's frame"},
      {"5 press /A\n9 end\n10 press /B\n", "line 3: nothing may follow the end line"},
      {"5 press /A\n", "no end line"},
      {"", "no end line"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::istringstream in(c.text);
    try {
      ReadRecording(in);
      // Reached only when nothing was thrown. ADD_FAILURE does not leave the loop, so the
      // remaining cases still run.
      ADD_FAILURE() << "read without complaint";
    } catch (const RecordingError& e) {
      EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
    }
  }
}

}  // namespace
