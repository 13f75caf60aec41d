#pragma once

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"

namespace enginetest {

// Writes down every contact and trigger entry its object receives.
class ContactLog : public engine::Behaviour {
  SB_COMPONENT(ContactLog, engine::Behaviour)
 public:
  std::vector<engine::Collision> collisions;
  std::vector<std::string> triggers;  // names of the other colliders' objects

  void OnCollisionEnter(const engine::Collision& c) override { collisions.push_back(c); }
  void OnTriggerEnter(engine::Collider& other) override {
    triggers.push_back(other.gameObject().name());
  }
};

// A box collider object, with a rigid body when asked.
inline engine::GameObject& MakeBox(engine::Scene& scene, std::string name, engine::Vector3 position,
                                   engine::Vector3 size, bool body = false) {
  engine::GameObject& o = scene.CreateObject(std::move(name));
  o.transform().SetPosition(position);
  o.AddComponent<engine::BoxCollider>().SetSize(size);
  if (body) o.AddComponent<engine::Rigidbody>();
  return o;
}

inline engine::GameObject& MakeBox(engine::Engine& e, std::string name, engine::Vector3 position,
                                   engine::Vector3 size, bool body = false) {
  return MakeBox(e.scenes().GetActiveScene(), std::move(name), position, size, body);
}

}  // namespace enginetest
