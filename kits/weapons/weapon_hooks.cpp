#include "kits/weapons/weapon_hooks.h"

#include <memory>

namespace kits::weapons {}  // namespace kits::weapons
