/*
 * Builds, multiplies and inverts 4x4 matrices that act on column vectors, so the translation sits
 * in the last column and the right-hand factor of a product applies first. TRS places an object,
 * View goes from the world to the camera, and Perspective or Ortho goes on to clip space; a full
 * view is therefore projection * view. Project divides by w, while TransformPoint ignores the
 * bottom row and suits matrices that leave w at 1.
 */
#include "render/scene/matrix.h"

#include <cmath>

namespace render {

using engine::Quaternion;
using engine::Vector3;

Mat4 Mat4::TRS(Vector3 position, Quaternion rotation, Vector3 scale) {
  // Each column is where a unit axis ends up: the scale goes in before the turn, so it acts along
  // the object's own axes.
  const Vector3 x = rotation * Vector3{scale.x, 0, 0};
  const Vector3 y = rotation * Vector3{0, scale.y, 0};
  const Vector3 z = rotation * Vector3{0, 0, scale.z};
  Mat4 r;
  // The list runs column by column, which puts the position at m[12] to m[14].
  r.m = {x.x, x.y, x.z, 0, y.x,        y.y,        y.z,        0,
         z.x, z.y, z.z, 0, position.x, position.y, position.z, 1};
  return r;
}

Mat4 Mat4::Perspective(float fovYDegrees, float aspect, float nearPlane, float farPlane) {
  // Dividing by 360 both halves the angle and turns degrees into radians: 90 degrees gives tan(45)
  // = 1, so f is 1.
  const float f = 1.0f / std::tan(fovYDegrees * 3.14159265f / 360.0f);
  Mat4 r;
  // A new Mat4 is the identity; without the clearing, the 1 in the corner would be added to w.
  r.m.fill(0);
  r.at(0, 0) = f / aspect;
  r.at(1, 1) = f;
  // With near 1 and far 3 this is -2 and the next term -3: z = -1 gives -1 / 1 = -1, and z = -3
  // gives 3 / 3 = 1.
  r.at(2, 2) = (farPlane + nearPlane) / (nearPlane - farPlane);
  r.at(2, 3) = 2 * farPlane * nearPlane / (nearPlane - farPlane);
  // Makes w equal to -z, the distance ahead of a camera looking down -z, so w is positive in front
  // of it.
  r.at(3, 2) = -1;
  return r;
}

Mat4 Mat4::Ortho(float left, float right, float bottom, float top, float nearPlane,
                 float farPlane) {
  // Starting from the identity leaves w at 1, so size does not change with distance. Opposite
  // sides must differ, or the divisions are by zero.
  Mat4 r;
  r.at(0, 0) = 2 / (right - left);
  r.at(1, 1) = 2 / (top - bottom);
  r.at(2, 2) = -2 / (farPlane - nearPlane);
  // Left 0 and right 10 give a factor of 0.2 and an offset of -1, so x = 0 maps to -1 and x = 10
  // to 1.
  r.at(0, 3) = -(right + left) / (right - left);
  r.at(1, 3) = -(top + bottom) / (top - bottom);
  r.at(2, 3) = -(farPlane + nearPlane) / (farPlane - nearPlane);
  return r;
}

Mat4 Mat4::View(Vector3 eye, Vector3 right, Vector3 up, Vector3 forward) {
  Mat4 r;
  // The axes must be unit length and at right angles: only then do they, written as rows, undo the
  // camera's turn.
  const Vector3 rows[3] = {right, up, -forward};
  for (int row = 0; row < 3; ++row) {
    r.at(row, 0) = rows[row].x;
    r.at(row, 1) = rows[row].y;
    r.at(row, 2) = rows[row].z;
    // Brings the eye to the origin. For an eye at (0, 0, -5) facing +z, the world's origin gets z
    // = -5, five units ahead.
    r.at(row, 3) = -Vector3::Dot(rows[row], eye);
  }
  return r;
}

Mat4 Mat4::operator*(const Mat4& o) const {
  Mat4 r;
  for (int row = 0; row < 4; ++row)
    for (int column = 0; column < 4; ++column) {
      float sum = 0;
      for (int k = 0; k < 4; ++k)
        sum += at(row, k) * o.at(k, column);
      r.at(row, column) = sum;
    }
  return r;
}

Vector3 Mat4::TransformPoint(Vector3 p) const {
  return {at(0, 0) * p.x + at(0, 1) * p.y + at(0, 2) * p.z + at(0, 3),
          at(1, 0) * p.x + at(1, 1) * p.y + at(1, 2) * p.z + at(1, 3),
          at(2, 0) * p.x + at(2, 1) * p.y + at(2, 2) * p.z + at(2, 3)};
}

Vector3 Mat4::Project(Vector3 p) const {
  const float w = at(3, 0) * p.x + at(3, 1) * p.y + at(3, 2) * p.z + at(3, 3);
  const Vector3 q = TransformPoint(p);
  // With w near zero the point comes back undivided. The sign of w is kept, so a point behind the
  // eye comes out mirrored.
  return std::fabs(w) > 1e-12f ? q / w : q;
}

// Assumes nothing about the bottom row, so it can undo projections as well as placements.
Mat4 Mat4::Inverse() const {
  // Cofactor expansion (as in the MESA GLU reference); a singular matrix gives the identity.
  const auto& a = m;
  // Holds the cofactors, already transposed but not yet divided by the determinant.
  std::array<float, 16> inv{};
  inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] + a[9] * a[7] * a[14] +
           a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
  inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] -
           a[8] * a[7] * a[14] - a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
  inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] + a[8] * a[7] * a[13] +
           a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
  inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] -
            a[8] * a[6] * a[13] - a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
  inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] -
           a[9] * a[3] * a[14] - a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
  inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] + a[8] * a[3] * a[14] +
           a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
  inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] - a[8] * a[3] * a[13] -
           a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
  inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] + a[8] * a[2] * a[13] +
            a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
  inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] +
           a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
  inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] - a[4] * a[3] * a[14] -
           a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
  inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] + a[4] * a[3] * a[13] +
            a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
  inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] - a[4] * a[2] * a[13] -
            a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
  inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] - a[5] * a[3] * a[10] -
           a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
  inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] +
           a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
  inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] -
            a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
  inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] +
            a[8] * a[1] * a[6] - a[8] * a[2] * a[5];
  // Expands along the first column, reusing four of the cofactors above.
  const float det = a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
  // The limit is absolute, so tiny scales count as singular too: a uniform 1e-7 has a determinant
  // of about 1e-21.
  if (std::fabs(det) < 1e-20f) return Identity();
  Mat4 r;
  for (size_t i = 0; i < 16; ++i)
    r.m[i] = inv[i] / det;
  return r;
}

}  // namespace render
