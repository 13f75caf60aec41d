#include "engine/scenefile/test_types.h"

namespace scenefiletest {

SB_DEFINE_COMPONENT(Counter);
SB_DEFINE_COMPONENT(Everything);
SB_DEFINE_COMPONENT(Holder);
SB_DEFINE_COMPONENT(Placer);

void RegisterTestTypes(engine::Engine& engine) {
  engine.types().Add<Counter>();
  engine.types().Add<Everything>();
  engine.types().Add<Holder>();
  engine.types().Add<Placer>();
  engine.layers().Define(8, "Building");
}

}  // namespace scenefiletest
