#pragma once

#include <array>
#include <string>
#include <string_view>

namespace engine {

// Physics layer names and numbers (0 to 31). The built-in layers are always there; a game
// names its own.
class LayerTable {
 public:
  static constexpr int kCount = 32;

  LayerTable() {
    names_[0] = "Default";
    names_[1] = "TransparentFX";
    names_[2] = "Ignore Raycast";
    names_[4] = "Water";
    names_[5] = "UI";
  }

  void Define(int layer, std::string name) {
    if (layer >= 0 && layer < kCount) names_[static_cast<size_t>(layer)] = std::move(name);
  }
  // -1 when no layer has that name.
  int NameToLayer(std::string_view name) const {
    for (int i = 0; i < kCount; ++i)
      if (!names_[static_cast<size_t>(i)].empty() && names_[static_cast<size_t>(i)] == name)
        return i;
    return -1;
  }
  // Empty for an unnamed or out-of-range layer.
  const std::string& LayerToName(int layer) const {
    static const std::string kNone;
    return layer >= 0 && layer < kCount ? names_[static_cast<size_t>(layer)] : kNone;
  }

 private:
  std::array<std::string, kCount> names_;
};

}  // namespace engine
