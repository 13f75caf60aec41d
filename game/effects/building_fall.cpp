/*
 * Collapses a building through the fracturer, then deactivates it.
 */
#include "game/effects/building_fall.h"

#include "engine/core/engine.h"
#include "kits/fracture/mesh_fracturer.h"

namespace silverback {

void BringDown(engine::GameObject& building) {
  // A building already inactive is not collapsed a second time.
  if (building.activeInHierarchy() && building.scene().live())
    kits::fracture::MeshFracturer::Instance(building.scene().engine()).Collapse(building);
  building.SetActive(false);
}

}  // namespace silverback
