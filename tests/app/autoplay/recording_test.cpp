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

// Runs the inputs through RecordingWriter and returns the whole text. Nothing is added here, so
// the version line that ReadRecording demands first has to come from the writer itself.
std::string Written(const std::vector<TimedInput>& inputs, int64_t end) {
  std::ostringstream out;
  autoplay::RecordingWriter writer(out);
  for (const TimedInput& input : inputs)
    writer.Add(input);
  // The end line goes last and its frame may not be below the last input's: the reader refuses an
  // input after it and an end that comes too early.
  writer.End(end);
  return out.str();
}

TEST(Recording, EveryInputReadsBackAsWritten) {
  // Frames never decrease, but inputs may share one, as 12, 13 and 41 do here, and their order
  // within the frame must survive the trip. The stick values can need nine significant digits to
  // come back as the same float.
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
  EXPECT_EQ(read.endFrame, 120);
}

constexpr const char* kVersionLine = "# silverback inputs 1\n";

TEST(Recording, CommentsBlankLinesAndCarriageReturnsAreSkipped) {
  for (const char* end : {"\n", "\r\n"}) {
    SCOPED_TRACE(end[0] == '\r' ? "CRLF" : "LF");
    // Each | stands for a line end. The press line has spaces before its frame and after its path,
    // and the path must still read as /A/B. A comment may follow the end line, where an input may
    // not.
    std::string text =
        "# silverback inputs 1|# a note||  5 press /A/B   |5 hold Jump|"
        "6 key Space down|# another|7 end|# after the end|";
    // The loop ends because neither line ending contains a |, so each replacement leaves one fewer
    // to find.
    for (size_t at; (at = text.find('|')) != std::string::npos;)
      text.replace(at, 1, end);
    std::istringstream in(text);
    const autoplay::Recording read = ReadRecording(in);
    ASSERT_EQ(read.inputs.size(), 3u);
    EXPECT_EQ(read.inputs[0], (TimedInput{5, Input::Press("/A/B")}));
    EXPECT_EQ(read.inputs[1], (TimedInput{5, Input::Hold("Jump")}));
    EXPECT_EQ(read.inputs[2], (TimedInput{6, Input::KeyDown("Space")}));
    EXPECT_EQ(read.endFrame, 7);
  }
}

TEST(Recording, MistakesNameTheirLine) {
  struct Case {
    std::string text;
    const char* says;
  };
  auto v = [](const char* body) { return std::string(kVersionLine) + body; };
  // A frame of twenty nines does not fit in 64 bits and is refused as no frame at all, while a
  // version that long is quoted back as text. An empty version counts as a missing version line,
  // not as version ''.
  const Case cases[] = {
      {v("x press /A\n9 end\n"), "line 2: a line starts with its frame"},
      {v("-3 press /A\n9 end\n"), "line 2: a line starts with its frame"},
      {v("1 press /A\n1 jump\n9 end\n"), "line 3: unknown input 'jump'"},
      {v("1 press\n9 end\n"), "line 2: usage: FRAME press PATH"},
      {v("1 stick 0.5\n9 end\n"), "line 2: usage: FRAME stick X Y"},
      {v("1 stick 1.5 0\n9 end\n"), "line 2: a stick value is a number from -1 to 1"},
      {v("1 stick nan 0\n9 end\n"), "line 2: a stick value"},
      {v("1 hold\n9 end\n"), "line 2: usage: FRAME hold BUTTON"},
      {v("1 hold Fly\n9 end\n"),
       "line 2: unknown button 'Fly' (the rig's buttons: Jump, Roll, Sprint)"},
      {v("1 release sprint\n9 end\n"), "line 2: unknown button 'sprint'"},
      {v("1 key Space sideways\n9 end\n"), "line 2: usage: FRAME key NAME down|up"},
      {v("1 key Spaceship down\n9 end\n"), "line 2: unknown key 'Spaceship'"},
      {v("1 key F25 up\n9 end\n"), "line 2: unknown key 'F25'"},
      {v("5 press /A\n4 press /B\n9 end\n"), "line 3: frames go backwards"},
      {v("5 press /A\n4 end\n"), "line 3: the end comes before the last input's frame"},
      {v("5 press /A\n9 end\n10 press /B\n"), "line 4: nothing may follow the end line"},
      {v("99999999999999999999 end\n"), "line 2: a line starts with its frame"},
      {v("5 press /A\n"), "no end line"},
      {"", "line 1: the recording is empty"},
      // The version line comes first and names the version this build reads.
      {"5 press /A\n9 end\n",
       "line 1: a recording starts with its version line '# silverback inputs 1'"},
      {"# a note\n# silverback inputs 1\n9 end\n", "line 1: a recording starts with its version"},
      {"# silverback inputs 0\n9 end\n",
       "line 1: the recording is of version '0'; this game reads version 1"},
      {"# silverback inputs 2\r\n9 end\r\n", "line 1: the recording is of version '2'"},
      {"# silverback inputs 99999999999999999999\n9 end\n",
       "line 1: the recording is of version '99999999999999999999'"},
      {"# silverback inputs \n9 end\n", "line 1: a recording starts with its version line"},
      {"# silverback inputs 1.0\n9 end\n", "line 1: the recording is of version '1.0'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::istringstream in(c.text);
    // Returning normally is itself a failure here. An exception of another type is not caught and
    // fails the test too.
    try {
      ReadRecording(in);
      ADD_FAILURE() << "read without complaint";
    } catch (const RecordingError& e) {
      EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
    }
  }
}

}  // namespace
