// Small value types shared by the engine and the UI: vectors in world units, RGBA colours.
#pragma once

#include <cmath>
#include <cstdint>

namespace engine {

struct Vec2 {
  float x = 0, y = 0;
  friend Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
  friend Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
  friend Vec2 operator*(Vec2 a, float s) { return {a.x * s, a.y * s}; }
  friend bool operator==(Vec2, Vec2) = default;
};

struct Vec3 {
  float x = 0, y = 0, z = 0;
  friend Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
  friend Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
  friend Vec3 operator*(Vec3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
  // Component-wise product (scales).
  friend Vec3 Scale(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
  friend bool operator==(Vec3, Vec3) = default;
  static constexpr Vec3 One() { return {1, 1, 1}; }
};

// Colour with components in 0..1.
struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  friend bool operator==(Color, Color) = default;

  // A channel (0..1, clamped) as the byte it is drawn with, rounded to the nearest.
  static constexpr uint8_t Byte(float v) { return static_cast<uint8_t>(v <= 0 ? 0 : v >= 1 ? 255 : v * 255 + 0.5f); }
  // The colour as drawn, 0xAARRGGBB.
  constexpr uint32_t PackedArgb() const {
    return static_cast<uint32_t>(Byte(a)) << 24 | static_cast<uint32_t>(Byte(r)) << 16 |
           static_cast<uint32_t>(Byte(g)) << 8 | Byte(b);
  }
};

// 3×3 rotation from Euler angles in degrees, applied Z, then X, then Y.
struct Rotation {
  float m[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};

  static Rotation FromEuler(Vec3 degrees);
  Vec3 Apply(Vec3 v) const {
    return {m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z, m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z,
            m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z};
  }
  friend Rotation operator*(const Rotation& a, const Rotation& b) {
    Rotation r;
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j) r.m[i][j] = a.m[i][0] * b.m[0][j] + a.m[i][1] * b.m[1][j] + a.m[i][2] * b.m[2][j];
    return r;
  }
  Rotation Transposed() const {
    Rotation r;
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j) r.m[i][j] = m[j][i];
    return r;
  }
};

inline Rotation Rotation::FromEuler(Vec3 degrees) {
  constexpr float kRad = 3.14159265358979323846f / 180.0f;
  auto axis = [](int a, float angle) {
    Rotation r;
    float c = std::cos(angle), s = std::sin(angle);
    int i = (a + 1) % 3, j = (a + 2) % 3;
    r.m[i][i] = c, r.m[i][j] = -s, r.m[j][i] = s, r.m[j][j] = c;
    return r;
  };
  // Column vectors: the rightmost factor acts first.
  return axis(1, degrees.y * kRad) * axis(0, degrees.x * kRad) * axis(2, degrees.z * kRad);
}

}  // namespace engine
