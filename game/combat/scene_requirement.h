#pragma once

#include <set>
#include <string>
#include <string_view>

#include "engine/core/component.h"

namespace silverback {

// What a behaviour tells the log when the scene lacks something it needs for a step: one error
// line per missing thing and behaviour, so that a step skipped every frame does not flood the log.
class SceneRequirement {
 public:
  // Writes "<class> on '<object>': <what>" the first time `what` is reported by this behaviour.
  void Missing(const engine::Component& owner, std::string_view what);

 private:
  std::set<std::string, std::less<>> reported_;
};

}  // namespace silverback
