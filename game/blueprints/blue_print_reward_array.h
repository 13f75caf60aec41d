#pragma once

#include <array>
#include <cstdint>

#include "engine/core/object.h"

namespace silverback {

// What the message "BluePrintRewardIs" carries: element 0 the gorilla id, element 1 the number
// of blueprints. It lives only while the message is delivered; a receiver copies what it needs.
class BluePrintRewardArray final : public engine::Object {
 public:
  static constexpr const char* kTypeName = "BluePrintRewardArray";

  std::array<std::int32_t, 2> values{0, 0};

  std::int32_t operator[](std::size_t i) const { return values.at(i); }
};

}  // namespace silverback
