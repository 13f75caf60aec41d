#include "physics_helpers.h"

namespace enginetest {
SB_DEFINE_COMPONENT(ContactLog);
}  // namespace enginetest
