// Checks photographs of the game's screens: each shows something (not one flat colour) and no
// two are alike; where a picture names the part of the screen the gorilla fills (as fractions of
// the width and height), that part is not one flat colour either. Prints what it finds; exits 1
// when a check fails.
//   sb_compare_screens PICTURE.png[@LEFT,TOP,RIGHT,BOTTOM]...

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "engine/net/texture_decoder.h"

namespace {

struct Picture {
  std::string path;
  int width = 0, height = 0;
  std::vector<unsigned char> rgb;
};

// A picture shows something when more than this share of it differs from its commonest colour.
constexpr double kMinDetail = 0.002;
// Two pictures are alike when less than this share of their pixels differ clearly.
constexpr double kMinDifference = 0.005;
constexpr int kClearly = 24;  // out of 255, in any channel
// The gorilla's part of a picture is drawn, not a flat shape, when this share of it differs from
// its commonest colour (fur, face, light and shadow).
constexpr double kMinFigureDetail = 0.2;

struct Region {
  double left = 0, top = 0, right = 1, bottom = 1;
};

// The part of a picture inside a region, as a picture of its own.
Picture Crop(const Picture& p, const Region& r) {
  Picture out;
  out.path = p.path;
  const int x0 = static_cast<int>(r.left * p.width), x1 = static_cast<int>(r.right * p.width);
  const int y0 = static_cast<int>(r.top * p.height), y1 = static_cast<int>(r.bottom * p.height);
  out.width = x1 - x0;
  out.height = y1 - y0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x)
      for (int c = 0; c < 3; ++c)
        out.rgb.push_back(p.rgb[static_cast<size_t>((y * p.width + x) * 3 + c)]);
  return out;
}

// Read with the engine's own picture decoder.
bool Load(const std::string& path, Picture& picture) {
  std::ifstream file(path, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  const engine::DecodedTexture decoded = engine::DecodeTexture(bytes, int64_t{1} << 26);
  if (!decoded.texture) return false;
  picture.path = path;
  picture.width = decoded.texture->width();
  picture.height = decoded.texture->height();
  const std::vector<uint8_t>& rgba = decoded.texture->pixels();
  picture.rgb.clear();
  picture.rgb.reserve(rgba.size() / 4 * 3);
  for (size_t i = 0; i + 3 < rgba.size(); i += 4)
    picture.rgb.insert(picture.rgb.end(), {rgba[i], rgba[i + 1], rgba[i + 2]});
  return true;
}

// The share of pixels that differ from the commonest colour (in steps of 8).
double Detail(const Picture& p) {
  std::map<unsigned, size_t> counts;
  const size_t pixels = p.rgb.size() / 3;
  for (size_t i = 0; i < pixels; ++i) {
    const unsigned key =
        (p.rgb[3 * i] >> 3) << 10 | (p.rgb[3 * i + 1] >> 3) << 5 | (p.rgb[3 * i + 2] >> 3);
    ++counts[key];
  }
  size_t top = 0;
  for (const auto& [key, count] : counts)
    top = count > top ? count : top;
  return pixels ? 1.0 - static_cast<double>(top) / static_cast<double>(pixels) : 0;
}

double Difference(const Picture& a, const Picture& b) {
  if (a.width != b.width || a.height != b.height) return 1;
  const size_t pixels = a.rgb.size() / 3;
  size_t differ = 0;
  for (size_t i = 0; i < pixels; ++i)
    for (size_t c = 0; c < 3; ++c)
      if (std::abs(a.rgb[3 * i + c] - b.rgb[3 * i + c]) > kClearly) {
        ++differ;
        break;
      }
  return pixels ? static_cast<double>(differ) / static_cast<double>(pixels) : 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: sb_compare_screens PICTURE.png...\n");
    return 2;
  }
  std::vector<Picture> pictures;
  int failures = 0;
  int checks = 0;
  for (int i = 1; i < argc; ++i) {
    std::string path = argv[i];
    Region figure;
    bool hasFigure = false;
    if (const size_t at = path.rfind('@'); at != std::string::npos) {
      hasFigure = std::sscanf(path.c_str() + at + 1, "%lf,%lf,%lf,%lf", &figure.left, &figure.top,
                              &figure.right, &figure.bottom) == 4 &&
                  0 <= figure.left && figure.left < figure.right && figure.right <= 1 &&
                  0 <= figure.top && figure.top < figure.bottom && figure.bottom <= 1;
      if (!hasFigure) {
        std::printf("FAIL: %s: the gorilla's part is not LEFT,TOP,RIGHT,BOTTOM within 0..1\n",
                    argv[i]);
        ++failures;
      }
      path.resize(at);
    }
    Picture p;
    ++checks;
    if (!Load(path, p)) {
      std::printf("FAIL: %s cannot be read as a PNG\n", path.c_str());
      ++failures;
      continue;
    }
    if (hasFigure) {
      ++checks;
      const double detail = Detail(Crop(p, figure));
      const bool drawn = detail > kMinFigureDetail;
      std::printf("%s: the gorilla's part %.1f%% away from its commonest colour%s\n",
                  path.c_str(), detail * 100, drawn ? "" : " -- FAIL: one flat colour");
      failures += drawn ? 0 : 1;
    }
    const double detail = Detail(p);
    const bool shows = detail > kMinDetail;
    std::printf("%s: %dx%d, %.1f%% away from its commonest colour%s\n", p.path.c_str(), p.width,
                p.height, detail * 100, shows ? "" : " -- FAIL: blank");
    failures += shows ? 0 : 1;
    pictures.push_back(std::move(p));
  }
  for (size_t i = 0; i < pictures.size(); ++i)
    for (size_t j = i + 1; j < pictures.size(); ++j) {
      const double difference = Difference(pictures[i], pictures[j]);
      const bool differ = difference > kMinDifference;
      std::printf("%s vs %s: %.1f%% of pixels differ%s\n", pictures[i].path.c_str(),
                  pictures[j].path.c_str(), difference * 100, differ ? "" : " -- FAIL: alike");
      failures += differ ? 0 : 1;
    }
  // One check a file given (two with the gorilla's part), one a pair of pictures.
  const size_t n = pictures.size();
  checks += static_cast<int>(n * (n - 1) / 2);
  std::printf("%d passed, %d failed\n", checks - failures, failures);
  return failures ? 1 : 0;
}
