#pragma once

#include <array>

#include "engine/math/quaternion.h"
#include "engine/math/vector.h"

namespace render {

// A 4x4 matrix in OpenGL's column-major order: m[column * 4 + row].
struct Mat4 {
  std::array<float, 16> m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

  float& at(int row, int column) { return m[static_cast<size_t>(column * 4 + row)]; }
  float at(int row, int column) const { return m[static_cast<size_t>(column * 4 + row)]; }

  static Mat4 Identity() { return {}; }
  // Scale, then rotation, then translation: how a transform places its object in its parent.
  static Mat4 TRS(engine::Vector3 position, engine::Quaternion rotation, engine::Vector3 scale);
  // Vertical field of view in degrees; depth in OpenGL's -1..1.
  static Mat4 Perspective(float fovYDegrees, float aspect, float nearPlane, float farPlane);
  // A box seen straight on: x from left to right, y from bottom to top, depth from near to far.
  static Mat4 Ortho(float left, float right, float bottom, float top, float nearPlane,
                    float farPlane);
  // The view of a camera at `eye` whose right, up and forward axes are given (the scene's
  // left-handed axes: forward is +z for an unturned camera). Forward maps to OpenGL's -z, so
  // the scene appears as the camera sees it.
  static Mat4 View(engine::Vector3 eye, engine::Vector3 right, engine::Vector3 up,
                   engine::Vector3 forward);

  Mat4 operator*(const Mat4& o) const;
  engine::Vector3 TransformPoint(engine::Vector3 p) const;
  // Of a projective matrix: the point after the division by w.
  engine::Vector3 Project(engine::Vector3 p) const;
  Mat4 Inverse() const;
};

}  // namespace render
