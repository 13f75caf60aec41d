/*
 * Reads a whole WAVE file into memory and turns its samples into floats. ReadWav checks the
 * header, walks the chunks to find the format and the samples, and converts only after the walk,
 * so those two chunks may come in either order. Refusals go through Fail, which stores the reason
 * if the caller wants it and returns an empty sound.
 */
#include "render/audio/wav_file.h"

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

namespace render {

namespace {

// Puts the value together low byte first, whatever the host's byte order: 44 AC 00 00 in hex gives
// 44100.
uint32_t U32(const unsigned char* p) {
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
         static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
}

uint16_t U16(const unsigned char* p) {
  return static_cast<uint16_t>(p[0] | p[1] << 8);
}

Sound Fail(std::string* error, std::string why) {
  if (error) *error = std::move(why);
  return {};
}

}  // namespace

Sound ReadWav(const std::filesystem::path& path, std::string* error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return Fail(error, "cannot open " + path.string());
  const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)),
                                         std::istreambuf_iterator<char>());
  if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
      std::memcmp(bytes.data() + 8, "WAVE", 4) != 0)
    return Fail(error, path.string() + " is not a WAVE file");

  uint16_t format = 0, channels = 0, bits = 0;
  uint32_t frequency = 0;
  const unsigned char* data = nullptr;
  size_t dataSize = 0;
  // Each chunk is a four-byte name, a four-byte size and a body; the loop ends when no room is
  // left for a name and size.
  for (size_t at = 12; at + 8 <= bytes.size();) {
    const unsigned char* chunk = bytes.data() + at;
    const size_t size = U32(chunk + 4);
    const size_t body = at + 8;
    if (body + size > bytes.size()) return Fail(error, path.string() + " is cut short");
    // The fields read here reach 16 bytes into the body, hence the least size.
    if (std::memcmp(chunk, "fmt ", 4) == 0 && size >= 16) {
      format = U16(chunk + 8);
      channels = U16(chunk + 10);
      frequency = U32(chunk + 12);
      bits = U16(chunk + 22);
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      data = chunk + 8;
      dataSize = size;
    }
    // Chunks are padded to even length: after a 5-byte body the next chunk begins 6 bytes on.
    at = body + size + (size & 1);
  }
  const bool pcm16 = format == 1 && bits == 16;
  const bool float32 = format == 3 && bits == 32;
  if (!pcm16 && !float32)
    return Fail(error, path.string() + ": only 16-bit or float samples are read");
  if (channels < 1 || channels > 2 || frequency == 0)
    return Fail(error, path.string() + ": bad format");
  // A data chunk of zero bytes passes this test and gives an empty sound with no reason set;
  // ClipBank::LoadFolder words that case itself.
  if (!data) return Fail(error, path.string() + " has no samples");

  auto samples = std::make_shared<std::vector<float>>();
  const size_t width = pcm16 ? 2 : 4;
  samples->reserve(dataSize / width);
  for (size_t i = 0; i + width <= dataSize; i += width) {
    if (pcm16) {
      // The cast to int16_t brings back the sign: bytes 00 C0 read as 49152, become -16384 and end
      // as -0.5.
      samples->push_back(static_cast<float>(static_cast<int16_t>(U16(data + i))) / 32768.0f);
    } else {
      const uint32_t raw = U32(data + i);
      float value = 0;
      std::memcpy(&value, &raw, sizeof value);
      samples->push_back(value);
    }
  }
  // Drops an incomplete last frame: 5 stereo samples become 4.
  samples->resize(samples->size() - samples->size() % channels);
  Sound sound;
  sound.samples = std::move(samples);
  sound.frequency = static_cast<int32_t>(frequency);
  sound.channels = channels;
  return sound;
}

}  // namespace render
