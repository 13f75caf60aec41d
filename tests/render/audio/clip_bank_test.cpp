// The sounds behind the clips: WAVE files read back sample for sample, and a sound made for
// every clip the game's assets name.
#include "render/audio/clip_bank.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>

#include <nlohmann/json.hpp>

#include "game/boot.h"
#include "render/audio/wav_file.h"

namespace {

namespace fs = std::filesystem;

// Writes small WAVE files byte by byte into a scratch folder, then reads them back through
// render::ReadWav directly or through a ClipBank that loads the whole folder and finds sounds by
// clip. The last test works on the shipped files instead: it loads the sounds folder, boots the
// game and asks the bank for a sound for each AudioClip entry in assets.json. Scratch empties its
// folder before use, so each test that writes files passes a name of its own.
fs::path Scratch(const std::string& name) {
  const char* tmp = std::getenv("SB_TEST_TMP");
  fs::path dir = fs::path(tmp ? tmp : fs::temp_directory_path().string()) / "render_audio" / name;
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir;
}

// A WAVE file with one format chunk, an unknown chunk to skip, and the samples.
void WriteWave(const fs::path& path, uint16_t format, uint16_t channels, uint32_t rate,
               uint16_t bits, const std::string& samples) {
  // Gathered in memory first, because the RIFF header in front of it carries its length.
  std::string body;
  // Lowest byte first, whatever the host's own order: 22050 is 0x5622 and goes out as 22 56 00 00.
  auto u32 = [&](uint32_t v) {
    for (int i = 0; i < 4; ++i)
      body.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
  };
  auto u16 = [&](uint16_t v) {
    body.push_back(static_cast<char>(v & 0xff));
    body.push_back(static_cast<char>(v >> 8));
  };
  body += "WAVEfmt ";
  // Length of the format chunk, the six fields that follow: 2 + 2 + 4 + 4 + 2 + 2 bytes.
  u32(16);
  u16(format);
  u16(channels);
  u32(rate);
  // Bytes per second, then bytes per frame: 22050 Hz mono at 16 bits gives 44100 and 2.
  u32(rate * channels * bits / 8);
  u16(static_cast<uint16_t>(channels * bits / 8));
  u16(bits);
  body += "LIST";
  // The declared length leaves out the pad byte. A reader that skipped just 3 bytes would land on
  // the zero and miss the data chunk.
  u32(3);
  body += std::string("abc\0", 4);  // odd sizes are padded
  body += "data";
  u32(static_cast<uint32_t>(samples.size()));
  body += samples;
  std::ofstream out(path, std::ios::binary);
  out << "RIFF";
  const uint32_t size = static_cast<uint32_t>(body.size());
  for (int i = 0; i < 4; ++i)
    out.put(static_cast<char>((size >> (8 * i)) & 0xff));
  out << body;
}

std::string Pcm16(std::initializer_list<int16_t> values) {
  std::string bytes;
  for (int16_t v : values) {
    const auto u = static_cast<uint16_t>(v);
    bytes.push_back(static_cast<char>(u & 0xff));
    bytes.push_back(static_cast<char>(u >> 8));
  }
  return bytes;
}

TEST(RenderWav, SamplesReadBackAsTheyWereWritten) {
  const fs::path dir = Scratch("read");
  WriteWave(dir / "mono.wav", 1, 1, 22050, 16, Pcm16({0, 16384, -32768, 32767}));
  std::string error;
  const render::Sound mono = render::ReadWav(dir / "mono.wav", &error);
  ASSERT_TRUE(mono) << error;
  EXPECT_EQ(mono.frequency, 22050);
  EXPECT_EQ(mono.channels, 1);
  ASSERT_EQ(mono.frames(), 4);
  // Samples are scaled by 32768: 16384 becomes 0.5 and -32768 becomes -1.
  EXPECT_FLOAT_EQ((*mono.samples)[1], 0.5f);
  EXPECT_FLOAT_EQ((*mono.samples)[2], -1.0f);

  std::string floats(16, '\0');
  const float values[] = {0.25f, -0.25f, 1, -1};
  std::memcpy(floats.data(), values, sizeof values);
  // Format 3 is IEEE float. Channels are interleaved, so 4 values make 2 frames, and index 1 is
  // the second channel of the first frame.
  WriteWave(dir / "stereo.wav", 3, 2, 44100, 32, floats);
  const render::Sound stereo = render::ReadWav(dir / "stereo.wav", &error);
  ASSERT_TRUE(stereo) << error;
  EXPECT_EQ(stereo.channels, 2);
  EXPECT_EQ(stereo.frames(), 2);
  EXPECT_FLOAT_EQ((*stereo.samples)[1], -0.25f);
}

TEST(RenderWav, OtherFilesAreRefusedWithAReason) {
  const fs::path dir = Scratch("refused");
  WriteWave(dir / "eight_bit.wav", 1, 1, 8000, 8, "\x80\x90");
  std::ofstream(dir / "text.wav") << "not a sound";
  for (const char* name : {"eight_bit.wav", "text.wav", "missing.wav"}) {
    // Declared inside the loop so that a reason left by one file cannot pass for the next one's.
    std::string error;
    EXPECT_FALSE(render::ReadWav(dir / name, &error)) << name;
    EXPECT_FALSE(error.empty()) << name;
  }
}

TEST(RenderClipBank, ClipsFindTheirSoundByName) {
  const fs::path dir = Scratch("bank");
  WriteWave(dir / "Click.wav", 1, 1, 22050, 16, Pcm16({100, 200}));
  std::ofstream(dir / "Broken.wav") << "nope";
  std::ofstream(dir / "notes.txt") << "not a sound either";
  render::ClipBank bank;
  const auto problems = bank.LoadFolder(dir);
  EXPECT_EQ(problems.size(), 1u);  // the broken one; other files are not sounds
  EXPECT_EQ(bank.size(), 1u);
  EXPECT_TRUE(bank.For(engine::AudioClip("Click", 0.2f)));
  EXPECT_FALSE(bank.For(engine::AudioClip("Roar", 1.0f)));
  // A clip that carries samples plays its own.
  const engine::AudioClip own("Click", 8000, 1, {0.5f, 0.5f, 0.5f});
  const render::Sound sound = bank.For(own);
  ASSERT_TRUE(sound);
  // The bank's own Click has 22050 Hz and 2 frames, so 8000 Hz and 3 frames show that the clip's
  // samples won over the name.
  EXPECT_EQ(sound.frequency, 8000);
  EXPECT_EQ(sound.frames(), 3);
}

TEST(RenderClipBank, TheGameShipsASoundForEveryClipItsAssetsName) {
  render::ClipBank bank;
  EXPECT_TRUE(bank.LoadFolder(SB_SOUNDS_DIR).empty());
  // The clips as the game loads them: by the names its assets manifest declares.
  engine::Engine engine;
  silverback::BootGame(engine, SB_ASSETS_DIR);
  std::ifstream manifest(fs::path(SB_ASSETS_DIR) / "assets.json");
  const auto json = nlohmann::json::parse(manifest, nullptr, true, /*ignore_comments=*/true);
  int clips = 0;
  for (const auto& asset : json.at("assets")) {
    if (asset.at("type") != "AudioClip") continue;
    const std::string name = asset.at("name");
    const auto* clip = engine.assets().Find<engine::AudioClip>(name);
    ASSERT_NE(clip, nullptr) << name;
    EXPECT_EQ(clip->name(), name);
    EXPECT_TRUE(bank.For(*clip)) << "no sound for the clip " << name;
    ++clips;
  }
  // Without this, a manifest with no AudioClip entries would pass with nothing checked.
  EXPECT_GT(clips, 0);
}

}  // namespace
