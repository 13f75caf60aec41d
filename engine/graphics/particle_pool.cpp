/*
 * Keeps live particles in a queue ordered by when they were added, so the front is the one to drop
 * at the cap. `Emit` fills in a particle from a look and passes copies to `Add`; `Update` then
 * moves, ages and removes them. Particles hold a small texture index, which `TextureAt` resolves
 * by name on each call.
 */
#include "engine/graphics/particle_pool.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

float Mix(float a, float b, float t) {
  return a + (b - a) * t;
}

// A unit direction within the cone of half-angle spread x 180 degrees around `axis`.
Vector3 DirectionIn(Random& random, Vector3 axis, float spread) {
  const Vector3 a = axis.normalized().sqrMagnitude() > 0 ? axis.normalized() : Vector3::up();
  const float cosMax = std::cos(std::clamp(spread, 0.0f, 1.0f) * 3.14159265f);
  // Picking the cosine evenly, not the angle, spreads directions evenly over the cone's cap.
  // Spread 0.5 gives `cosMax` 0, so a random 0.5 leans 60 degrees off the axis.
  const float cosTheta = Mix(1, cosMax, random.value());
  const float sinTheta = std::sqrt(std::max(0.0f, 1 - cosTheta * cosTheta));
  const float phi = random.Range(0.0f, 6.2831853f);
  // A helper nearly parallel to the axis would make the cross product vanish, so steep axes use
  // right instead of up.
  const Vector3 helper = std::fabs(a.y) < 0.9f ? Vector3::up() : Vector3::right();
  const Vector3 u = Vector3::Cross(helper, a).normalized();
  const Vector3 v = Vector3::Cross(a, u);
  return a * cosTheta + (u * std::cos(phi) + v * std::sin(phi)) * sinTheta;
}

}  // namespace

Color Particle::color() const {
  const float t = life();
  return {Mix(startColor.r, endColor.r, t), Mix(startColor.g, endColor.g, t),
          Mix(startColor.b, endColor.b, t), Mix(startColor.a, endColor.a, t)};
}

ParticlePool::ParticlePool(Engine& engine)
    : engine_(engine), random_(engine.options().randomSeed ^ 0x9E3779B9u) {}

void ParticlePool::SetCapacity(size_t capacity) {
  capacity_ = capacity;
  while (particles_.size() > capacity_)
    particles_.pop_front();
}

void ParticlePool::Add(const Particle& particle) {
  // Without this, a capacity of 0 would pop from an empty queue.
  if (capacity_ == 0) return;
  if (particles_.size() >= capacity_) particles_.pop_front();
  particles_.push_back(particle);
}

void ParticlePool::Emit(const ParticleLook& look, Vector3 position, int count, float speed,
                        Vector3 axis, float spread, float radius) {
  Particle p;
  p.lifetime = std::max(look.lifetime, 0.01f);
  p.startSize = look.startSize;
  p.endSize = look.endSize;
  p.startColor = look.startColor;
  p.endColor = look.endColor;
  p.gravity = look.gravity;
  p.drag = look.drag;
  p.glow = look.glow;
  p.texture = TextureIndex(look.texture);
  for (int i = 0; i < count; ++i) {
    p.position = position;
    if (radius > 0)
      p.position += DirectionIn(random_, Vector3::up(), 1) * (radius * random_.value());
    p.velocity = DirectionIn(random_, axis, spread) * speed;
    Add(p);
  }
}

const Texture2D* ParticlePool::TextureAt(uint16_t index) const {
  if (index == 0 || index >= textureNames_.size()) return nullptr;
  return engine_.assets().Find<Texture2D>(textureNames_[index]);
}

// Slot 0 holds the empty name and means no picture, so the first known name gets 1. Names are only
// appended, which keeps the indices held by live particles valid.
uint16_t ParticlePool::TextureIndex(std::string_view name) {
  if (name.empty() || !engine_.assets().Find<Texture2D>(name)) return 0;
  auto it = std::find(textureNames_.begin(), textureNames_.end(), name);
  if (it != textureNames_.end()) return static_cast<uint16_t>(it - textureNames_.begin());
  if (textureNames_.size() >= 0xFFFF) return 0;
  textureNames_.emplace_back(name);
  return static_cast<uint16_t>(textureNames_.size() - 1);
}

void ParticlePool::Update(double dt) {
  if (dt <= 0) return;
  const float step = static_cast<float>(dt);
  for (Particle& p : particles_) {
    p.age += step;
    p.velocity.y -= p.gravity * step;
    // Clamped at 0 so that strong drag stops a particle instead of reversing it: drag 3 over 0.5 s
    // would give a factor of -0.5.
    if (p.drag > 0) p.velocity *= std::max(0.0f, 1 - p.drag * step);
    p.position += p.velocity * step;
  }
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
}

}  // namespace engine
