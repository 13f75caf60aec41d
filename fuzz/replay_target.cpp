// The replay reader. Each input is a recording, read as --replay reads one: accepted, or refused
// with a RecordingError naming the line.

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "app/autoplay/input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
  try {
    autoplay::ReadRecording(in);
  } catch (const autoplay::RecordingError&) {
  }
  return 0;
}
