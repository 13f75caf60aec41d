// soundgen: makes the game's sounds. Every clip is synthesised here from oscillators and noise,
// so the game ships no recorded audio and no sample library: the files are ours, free of any
// licence. Writes one 16-bit mono WAVE file per clip, named after the clip in assets.json.
//
//   sb_soundgen OUTPUT_FOLDER
//
// Music and ambience are loops; the desktop front end repeats them for as long as the game
// plays the clip.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr int kRate = 22050;
constexpr double kPi = 3.14159265358979;

using Samples = std::vector<float>;

// The same noise on every run, so the files never change.
class Noise {
 public:
  float Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<float>(state_ % 20001) / 10000.0f - 1.0f;
  }

 private:
  uint32_t state_ = 2463534242u;
};

size_t Frames(double seconds) {
  return static_cast<size_t>(seconds * kRate);
}

double Note(int semitonesFromA4) {
  return 440.0 * std::pow(2.0, semitonesFromA4 / 12.0);
}

// Adds a tone at `start` seconds: frequency gliding from f0 to f1, a few harmonics, an attack and
// an exponential decay.
void Tone(Samples& out, double start, double length, double f0, double f1, float gain, double decay,
          int harmonics = 3, double attack = 0.005) {
  const size_t first = Frames(start);
  double phase = 0;
  for (size_t i = 0; i < Frames(length) && first + i < out.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    const double f = f0 + (f1 - f0) * t / length;
    phase += 2 * kPi * f / kRate;
    double v = 0;
    for (int h = 1; h <= harmonics; ++h)
      v += std::sin(phase * h) / (h * h);
    const double env = std::min(1.0, t / attack) * std::exp(-t / decay);
    out[first + i] += static_cast<float>(v * env * gain);
  }
}

// Adds noise through a one-pole low-pass (`smooth` near 1 is darker), with a decay.
void Hiss(Samples& out, Noise& noise, double start, double length, float gain, double decay,
          float smooth) {
  const size_t first = Frames(start);
  float low = 0;
  for (size_t i = 0; i < Frames(length) && first + i < out.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    low = low * smooth + noise.Next() * (1 - smooth);
    out[first + i] += static_cast<float>(low * gain * std::exp(-t / decay));
  }
}

void Kick(Samples& out, Noise& noise, double at, float gain) {
  Tone(out, at, 0.35, 120, 40, gain, 0.12, 1, 0.002);
  Hiss(out, noise, at, 0.02, gain * 0.5f, 0.005, 0.3f);
}

void Snare(Samples& out, Noise& noise, double at, float gain) {
  Hiss(out, noise, at, 0.25, gain, 0.06, 0.2f);
  Tone(out, at, 0.1, 220, 180, gain * 0.4f, 0.04, 1);
}

void Hat(Samples& out, Noise& noise, double at, float gain) {
  // Noise minus its low-passed self: only the hiss is left.
  const size_t first = Frames(at);
  float low = 0;
  for (size_t i = 0; i < Frames(0.05) && first + i < out.size(); ++i) {
    const float n = noise.Next();
    low = low * 0.6f + n * 0.4f;
    out[first + i] +=
        (n - low) * gain * static_cast<float>(std::exp(-static_cast<double>(i) / kRate / 0.012));
  }
}

// Brings the level to `peak` and fades the ends by a few milliseconds against clicks.
void Finish(Samples& s, float peak, bool loop) {
  float top = 0;
  for (float v : s)
    top = std::max(top, std::fabs(v));
  if (top > 0)
    for (float& v : s)
      v *= peak / top;
  if (loop) return;
  const size_t fade = std::min(s.size() / 2, Frames(0.004));
  for (size_t i = 0; i < fade; ++i) {
    const float g = static_cast<float>(i) / static_cast<float>(fade);
    s[i] *= g;
    s[s.size() - 1 - i] *= g;
  }
}

// Folds what rings on past the end of a loop back onto its start, so it repeats seamlessly.
Samples Wrap(Samples s, size_t loopFrames) {
  Samples loop(s.begin(), s.begin() + static_cast<std::ptrdiff_t>(std::min(loopFrames, s.size())));
  for (size_t i = loopFrames; i < s.size(); ++i)
    loop[(i - loopFrames) % loopFrames] += s[i];
  return loop;
}

Samples Click() {
  Samples s(Frames(0.08));
  Noise noise;
  Tone(s, 0, 0.08, 1900, 1500, 1, 0.012, 2, 0.0005);
  Hiss(s, noise, 0, 0.01, 0.5f, 0.003, 0.2f);
  Finish(s, 0.7f, false);
  return s;
}

Samples StartPlay() {
  Samples s(Frames(1.1));
  const int notes[] = {3, 7, 10, 15};  // C5 E5 G5 C6
  for (int i = 0; i < 4; ++i)
    Tone(s, i * 0.16, i == 3 ? 0.6 : 0.3, Note(notes[i]), Note(notes[i]), 1, i == 3 ? 0.3 : 0.12,
         4);
  Finish(s, 0.8f, false);
  return s;
}

Samples RestartLevel() {
  Samples s(Frames(0.8));
  Noise noise;
  Tone(s, 0, 0.35, Note(-2), Note(-2), 1, 0.15, 4);    // G4
  Tone(s, 0.25, 0.55, Note(-7), Note(-9), 1, 0.2, 4);  // D4, sagging
  Hiss(s, noise, 0, 0.6, 0.25f, 0.25, 0.9f);
  Finish(s, 0.75f, false);
  return s;
}

Samples GorillaDeath() {
  Samples s(Frames(2.5));
  Noise noise;
  const size_t n = s.size();
  double phase = 0;
  float low = 0;
  for (size_t i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / kRate;
    const double f = 120 * std::exp(-t * 0.45);  // a roar sinking away
    phase += 2 * kPi * f / kRate;
    const double saw = 2 * (phase / (2 * kPi) - std::floor(phase / (2 * kPi) + 0.5));
    low = low * 0.92f + noise.Next() * 0.08f;
    const double tremolo = 0.75 + 0.25 * std::sin(2 * kPi * 7 * t);
    const double env = std::min(1.0, t / 0.08) * std::exp(-t / 1.1);
    s[i] = static_cast<float>((saw * 0.7 + low * 2.5) * tremolo * env);
  }
  Finish(s, 0.85f, false);
  return s;
}

Samples Footstep() {
  Samples s(Frames(0.35));
  Noise noise;
  Tone(s, 0, 0.3, 75, 38, 1, 0.07, 2, 0.002);
  Hiss(s, noise, 0, 0.12, 0.6f, 0.03, 0.85f);
  Finish(s, 0.8f, false);
  return s;
}

Samples BuildingCrash() {
  Samples s(Frames(1.8));
  Noise noise;
  // The thud of the fall, the roar of the collapse, then debris settling.
  Tone(s, 0, 0.8, 90, 35, 1, 0.25, 2, 0.003);
  Hiss(s, noise, 0, 1.8, 1.2f, 0.45, 0.93f);
  Hiss(s, noise, 0.02, 0.5, 0.5f, 0.12, 0.4f);
  for (int i = 0; i < 14; ++i) {
    const double at = 0.25 + i * 0.1 + (noise.Next() + 1) * 0.03;
    Hiss(s, noise, at, 0.08, 0.25f * static_cast<float>(1 - i / 16.0), 0.02, 0.3f);
  }
  Finish(s, 0.9f, false);
  return s;
}

Samples CityTraffic() {
  const double length = 12;
  Samples s(Frames(length + 2));
  Noise noise;
  // The rumble of the streets.
  float low = 0, lower = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    low = low * 0.995f + noise.Next() * 0.005f;
    lower = lower * 0.9f + low * 0.1f;
    const double t = static_cast<double>(i) / kRate;
    s[i] = static_cast<float>(lower * 18 * (0.8 + 0.2 * std::sin(2 * kPi * t / length)));
  }
  // Cars going by, and a horn now and then.
  const double passes[] = {0.8, 3.1, 5.6, 7.2, 9.9};
  for (double at : passes) {
    const size_t first = Frames(at);
    float band = 0;
    for (size_t i = 0; i < Frames(2.0) && first + i < s.size(); ++i) {
      const double t = static_cast<double>(i) / kRate;
      band = band * 0.8f + noise.Next() * 0.2f;
      s[first + i] += static_cast<float>(band * 0.35 * std::sin(kPi * t / 2.0));
    }
  }
  Tone(s, 4.3, 0.25, 415, 415, 0.15f, 0.5, 5, 0.01);
  Tone(s, 4.6, 0.35, 349, 349, 0.15f, 0.5, 5, 0.01);
  Tone(s, 10.8, 0.3, 392, 392, 0.1f, 0.5, 5, 0.01);
  s = Wrap(std::move(s), Frames(length));
  Finish(s, 0.6f, true);
  return s;
}

// Bars of four beats; notes as semitones from A4 (-12 is A3).
Samples Song(double bpm, int bars,
             const std::function<void(Samples&, Noise&, double beat, int index)>& perBeat) {
  const double beat = 60 / bpm;
  const size_t loop = Frames(beat * 4 * bars);
  Samples s(loop + Frames(2));
  Noise noise;
  for (int b = 0; b < bars * 4; ++b)
    perBeat(s, noise, beat, b);
  return Wrap(std::move(s), loop);
}

Samples GameplayMusic() {
  // A minor, driving: kick on every beat, snare on two and four, eighth hats, a running bass and
  // a stab on each bar's first beat.
  const int roots[] = {-24, -24, -28, -26, -24, -24, -31, -29};  // A2 A2 F2 G2 A2 A2 D2 E2
  Samples s = Song(128, 8, [&](Samples& out, Noise& noise, double beat, int b) {
    const double at = b * beat;
    const int bar = b / 4;
    Kick(out, noise, at, 0.9f);
    if (b % 2 == 1) Snare(out, noise, at, 0.5f);
    Hat(out, noise, at, 0.25f);
    Hat(out, noise, at + beat / 2, 0.18f);
    const int root = roots[bar % 8];
    Tone(out, at, beat * 0.45, Note(root), Note(root), 0.55f, 0.12, 3);
    Tone(out, at + beat / 2, beat * 0.45, Note(root + 12), Note(root + 12), 0.35f, 0.1, 3);
    if (b % 4 == 0)
      for (int interval : {12, 15, 19})
        Tone(out, at, beat * 1.5, Note(root + interval + 12), Note(root + interval + 12), 0.18f,
             0.25, 5);
  });
  Finish(s, 0.7f, true);
  return s;
}

Samples MenuMusic() {
  // Slow chords, Am F C G, with a gentle arpeggio and a soft kick on the bar.
  const int chords[][3] = {{0, 3, 7}, {-4, 0, 3}, {3, 7, 10}, {-2, 2, 5}};
  Samples s = Song(90, 8, [&](Samples& out, Noise& noise, double beat, int b) {
    const double at = b * beat;
    const int* chord = chords[(b / 4) % 4];
    if (b % 4 == 0) {
      Kick(out, noise, at, 0.45f);
      for (int i = 0; i < 3; ++i)
        Tone(out, at, beat * 4, Note(chord[i] - 12), Note(chord[i] - 12), 0.22f, 1.6, 2, 0.08);
      Tone(out, at, beat * 2, Note(chord[0] - 24), Note(chord[0] - 24), 0.4f, 0.8, 2, 0.01);
    }
    for (int half = 0; half < 2; ++half) {
      const int note = chord[(b * 2 + half) % 3] + 12;
      Tone(out, at + half * beat / 2, beat * 0.6, Note(note), Note(note), 0.16f, 0.2, 3);
    }
    if (b % 4 == 2) Hat(out, noise, at, 0.12f);
  });
  Finish(s, 0.6f, true);
  return s;
}

Samples GorillaHurt() {
  // A short grunt: a low growl bent down, with breath.
  Samples s(Frames(0.45));
  Noise noise;
  Tone(s, 0, 0.4, 170, 95, 1, 0.12, 5, 0.01);
  Hiss(s, noise, 0, 0.3, 0.5f, 0.08, 0.8f);
  Finish(s, 0.75f, false);
  return s;
}

Samples CarSmash() {
  // Metal: a crunch of bright noise, ringing panels, glass tinkling after.
  Samples s(Frames(1.0));
  Noise noise;
  Hiss(s, noise, 0, 0.4, 1.2f, 0.08, 0.35f);
  Tone(s, 0, 0.6, 310, 260, 0.5f, 0.15, 6, 0.001);
  Tone(s, 0.01, 0.5, 470, 430, 0.35f, 0.1, 6, 0.001);
  Tone(s, 0, 0.3, 80, 45, 0.8f, 0.08, 2, 0.001);
  for (int i = 0; i < 9; ++i)
    Tone(s, 0.18 + i * 0.07, 0.12, 2600 + 300 * (i % 4), 2500, 0.12f, 0.03, 1, 0.001);
  Finish(s, 0.85f, false);
  return s;
}

Samples PowerShockwave() {
  // A rising hum, then the boom of the ring going out.
  Samples s(Frames(1.6));
  Noise noise;
  Tone(s, 0, 0.9, 80, 260, 0.5f, 2.0, 4, 0.3);
  Tone(s, 0.9, 0.7, 70, 30, 1, 0.25, 2, 0.002);
  Hiss(s, noise, 0.9, 0.7, 0.9f, 0.2, 0.9f);
  Finish(s, 0.85f, false);
  return s;
}

Samples PowerBeam() {
  // A charge and a bright, buzzing beam.
  Samples s(Frames(1.5));
  Noise noise;
  Tone(s, 0, 0.5, 300, 900, 0.4f, 1.0, 3, 0.2);
  Tone(s, 0.5, 1.0, 880, 820, 0.6f, 0.6, 8, 0.01);
  Tone(s, 0.5, 1.0, 1320, 1250, 0.25f, 0.6, 4, 0.01);
  Hiss(s, noise, 0.5, 1.0, 0.25f, 0.5, 0.3f);
  Finish(s, 0.8f, false);
  return s;
}

Samples PowerSlam() {
  // A heavy thump on the ground and rubble.
  Samples s(Frames(1.3));
  Noise noise;
  Tone(s, 0.1, 0.8, 60, 25, 1, 0.3, 2, 0.001);
  Hiss(s, noise, 0.1, 1.2, 1.0f, 0.3, 0.92f);
  for (int i = 0; i < 8; ++i)
    Hiss(s, noise, 0.3 + i * 0.09, 0.06, 0.2f, 0.02, 0.4f);
  Finish(s, 0.9f, false);
  return s;
}

Samples PoliceSiren() {
  // A wailing siren, up and down once a second; it loops.
  const double length = 2;
  Samples s(Frames(length));
  double phase = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    const double f = 900 + 350 * std::sin(2 * kPi * t / 1.0);
    phase += 2 * kPi * f / kRate;
    s[i] = static_cast<float>(std::sin(phase) + 0.3 * std::sin(3 * phase));
  }
  Finish(s, 0.5f, true);
  return s;
}

Samples HeliRotor() {
  // Blades chopping the air, about 18 times a second; it loops.
  const double length = 1;
  Samples s(Frames(length));
  Noise noise;
  float low = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    low = low * 0.9f + noise.Next() * 0.1f;
    const double chop = std::pow(0.5 + 0.5 * std::cos(2 * kPi * 18 * t), 6);
    s[i] = static_cast<float>(low * (0.3 + 2.5 * chop) + 0.2 * std::sin(2 * kPi * 36 * t));
  }
  Finish(s, 0.6f, true);
  return s;
}

Samples ShellFire() {
  // The shell leaving the gun: a pop and a whistle.
  Samples s(Frames(0.7));
  Noise noise;
  Hiss(s, noise, 0, 0.08, 1.0f, 0.02, 0.3f);
  Tone(s, 0, 0.12, 160, 60, 0.8f, 0.04, 2, 0.001);
  Tone(s, 0.05, 0.6, 1800, 900, 0.25f, 0.3, 1, 0.05);
  Finish(s, 0.75f, false);
  return s;
}

Samples ShellBlast() {
  // The shell bursting: a sharp crack and a short rumble.
  Samples s(Frames(0.9));
  Noise noise;
  Hiss(s, noise, 0, 0.9, 1.2f, 0.15, 0.6f);
  Tone(s, 0, 0.5, 110, 40, 0.9f, 0.12, 2, 0.001);
  Finish(s, 0.85f, false);
  return s;
}

Samples DriveCrash() {
  // The driving mode's crash: an explosion with metal in it.
  Samples s(Frames(2.2));
  Noise noise;
  Tone(s, 0, 1.2, 70, 25, 1, 0.35, 2, 0.002);
  Hiss(s, noise, 0, 2.2, 1.3f, 0.5, 0.9f);
  Hiss(s, noise, 0, 0.3, 0.8f, 0.06, 0.3f);
  Tone(s, 0.02, 0.5, 350, 300, 0.3f, 0.12, 6, 0.001);
  Finish(s, 0.9f, false);
  return s;
}

bool WriteWav(const std::filesystem::path& path, const Samples& samples) {
  std::ofstream out(path, std::ios::binary);
  auto u32 = [&](uint32_t v) {
    for (int i = 0; i < 4; ++i)
      out.put(static_cast<char>((v >> (8 * i)) & 0xff));
  };
  auto u16 = [&](uint16_t v) {
    out.put(static_cast<char>(v & 0xff));
    out.put(static_cast<char>(v >> 8));
  };
  const auto bytes = static_cast<uint32_t>(samples.size() * 2);
  out.write("RIFF", 4);
  u32(36 + bytes);
  out.write("WAVEfmt ", 8);
  u32(16);
  u16(1);  // PCM
  u16(1);  // mono
  u32(kRate);
  u32(kRate * 2);
  u16(2);
  u16(16);
  out.write("data", 4);
  u32(bytes);
  for (float v : samples)
    u16(static_cast<uint16_t>(
        static_cast<int16_t>(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767))));
  return static_cast<bool>(out);
}

struct Clip {
  const char* name;
  Samples (*make)();
};

const Clip kClips[] = {
    {"Click", Click},
    {"StartPlay", StartPlay},
    {"RestartLevel", RestartLevel},
    {"GorillaDeath", GorillaDeath},
    {"Footstep", Footstep},
    {"BuildingCrash", BuildingCrash},
    {"CityTraffic", CityTraffic},
    {"GameplayMusic", GameplayMusic},
    {"MenuMusic", MenuMusic},
    {"GorillaHurt", GorillaHurt},
    {"CarSmash", CarSmash},
    {"PowerShockwave", PowerShockwave},
    {"PowerBeam", PowerBeam},
    {"PowerSlam", PowerSlam},
    {"PoliceSiren", PoliceSiren},
    {"HeliRotor", HeliRotor},
    {"ShellFire", ShellFire},
    {"ShellBlast", ShellBlast},
    {"DriveCrash", DriveCrash},
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: sb_soundgen OUTPUT_FOLDER\n");
    return 2;
  }
  const std::filesystem::path folder = argv[1];
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  for (const Clip& clip : kClips) {
    const std::filesystem::path path = folder / (std::string(clip.name) + ".wav");
    if (!WriteWav(path, clip.make())) {
      std::fprintf(stderr, "sb_soundgen: cannot write %s\n", path.c_str());
      return 1;
    }
  }
  return 0;
}
