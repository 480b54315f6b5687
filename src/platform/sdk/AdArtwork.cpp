#include "platform/sdk/AdArtwork.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <numbers>
#include <vector>

#include "platform/render/Rect.h"
#include "platform/sdk/AdPalette.h"

namespace sdk {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// Blends all four channels in a straight line: t = 0 gives a, t = 1 gives b, and 0.35 gives 65% of
// a with 35% of b.
engine::Color Mix(engine::Color a, engine::Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// Triangles in the widget's rectangle, addressed in shares of it (0..1 across, 0..1 up), drawn
// in one call. Colours take the widget's final alpha.
class Shapes {
 public:
  // The context is held by reference and used again in the destructor, so it must outlive this
  // object.
  Shapes(const gui::DrawContext& context, const gui::Rect& rect) : context_(context), rect_(rect) {}
  ~Shapes() {
    if (!indices_.empty()) context_.canvas.DrawTriangles({}, vertices_, indices_);
  }

  // Shares of the height as distances along x keep circles round on a wide rectangle.
  float Aspect() const { return rect_.Height() / std::max(1.0f, rect_.Width()); }

  int Point(float u, float v, engine::Color color) {
    engine::Vec2 at = context_.toPixels.Apply({rect_.xMin + u * rect_.Width(), rect_.yMin + v * rect_.Height()});
    render::Vertex vertex;
    vertex.x = at.x, vertex.y = at.y;
    vertex.r = engine::Color::Byte(color.r), vertex.g = engine::Color::Byte(color.g),
    vertex.b = engine::Color::Byte(color.b);
    vertex.a = engine::Color::Byte(color.a * context_.color.a);
    vertices_.push_back(vertex);
    return static_cast<int>(vertices_.size()) - 1;
  }
  void Triangle(int a, int b, int c) { indices_.insert(indices_.end(), {a, b, c}); }

  // A rectangle with a vertical gradient.
  void Box(float u0, float v0, float u1, float v1, engine::Color bottom, engine::Color top) {
    int a = Point(u0, v0, bottom), b = Point(u1, v0, bottom), c = Point(u1, v1, top), d = Point(u0, v1, top);
    Triangle(a, b, c), Triangle(a, c, d);
  }
  // A disc of radius r (a share of the height), squashed to `flat` of its height.
  void Disc(float u, float v, float r, engine::Color color, float flat = 1, int segments = 40) {
    int center = Point(u, v, color);
    float ru = r * Aspect(), rv = r * flat;
    int first = Point(u + ru, v, color), previous = first;
    for (int i = 1; i <= segments; ++i) {
      float angle = 2 * kPi * static_cast<float>(i) / static_cast<float>(segments);
      int next = i == segments ? first : Point(u + ru * std::cos(angle), v + rv * std::sin(angle), color);
      Triangle(center, previous, next);
      previous = next;
    }
  }
  // A rectangle with round corners of radius r (a share of the height).
  void RoundBox(float u0, float v0, float u1, float v1, float r, engine::Color color) {
    float ru = std::min(r * Aspect(), (u1 - u0) / 2);
    r = std::min(r, (v1 - v0) / 2);
    int center = Point((u0 + u1) / 2, (v0 + v1) / 2, color);
    struct Corner {
      float u, v, start;
    };
    const Corner corners[] = {
        {u1 - ru, v1 - r, 0}, {u0 + ru, v1 - r, kPi / 2}, {u0 + ru, v0 + r, kPi}, {u1 - ru, v0 + r, 3 * kPi / 2}};
    constexpr int kSteps = 8;
    int first = -1, previous = -1;
    for (const Corner& corner : corners)
      for (int i = 0; i <= kSteps; ++i) {
        float angle = corner.start + kPi / 2 * static_cast<float>(i) / kSteps;
        int next = Point(corner.u + ru * std::cos(angle), corner.v + r * std::sin(angle), color);
        if (previous >= 0) Triangle(center, previous, next);
        if (first < 0) first = next;
        previous = next;
      }
    Triangle(center, previous, first);
  }
  // The ground under the curve v = base + amplitude·sin(2π(frequency·u + shift)).
  void Hill(float base, float amplitude, float frequency, float shift, engine::Color color) {
    constexpr int kSteps = 48;
    int previousTop = -1, previousBottom = -1;
    for (int i = 0; i <= kSteps; ++i) {
      float u = static_cast<float>(i) / kSteps;
      float v = base + amplitude * std::sin(2 * kPi * (frequency * u + shift));
      int top = Point(u, v, color), bottom = Point(u, 0, color);
      if (previousTop >= 0) Triangle(previousBottom, previousTop, top), Triangle(previousBottom, top, bottom);
      previousTop = top, previousBottom = bottom;
    }
  }
  // A bar of thickness t (a share of the height) from (u0, v0) to (u1, v1).
  void Line(float u0, float v0, float u1, float v1, float t, engine::Color color) {
    float du = (u1 - u0) / Aspect(), dv = v1 - v0;
    float length = std::max(1e-6f, std::hypot(du, dv));
    float nu = -dv / length * t / 2 * Aspect(), nv = du / length * t / 2;
    int a = Point(u0 + nu, v0 + nv, color), b = Point(u1 + nu, v1 + nv, color);
    int c = Point(u1 - nu, v1 - nv, color), d = Point(u0 - nu, v0 - nv, color);
    Triangle(a, b, c), Triangle(a, c, d);
  }

 private:
  const gui::DrawContext& context_;
  gui::Rect rect_;
  std::vector<render::Vertex> vertices_;
  std::vector<int> indices_;
};

using namespace ad_palette;

// Shapes that hold between frames, drawn through the canvas's art cache under `look` (what they
// look like; the size is the cache's own) and copied over the widget's rectangle. False when
// they cannot be cached (a rotated widget, a renderer without texture targets): draw them then.
bool DrawStill(const gui::DrawContext& context, const gui::Rect& r, uint64_t look,
               const std::function<void(Shapes&)>& draw) {
  const gui::Affine2D& m = context.toPixels;
  engine::Vec2 p0 = m.Apply({r.xMin, r.yMax}), p1 = m.Apply({r.xMax, r.yMin});
  if (!m.IsAxisAligned() || p0.x > p1.x || p0.y > p1.y || r.Width() <= 0 || r.Height() <= 0) return false;
  // Whole pixels, as the copy is placed (see gui::DrawTextureQuad).
  int width = static_cast<int>(std::round(p1.x) - std::round(p0.x));
  int height = static_cast<int>(std::round(p1.y) - std::round(p0.y));
  render::TextureView art = context.canvas.ArtTexture(look, width, height, [&] {
    // The rectangle onto the texture's pixels (y down), at full alpha: the widget's tints the copy.
    auto w = static_cast<float>(width), h = static_cast<float>(height);
    gui::Affine2D toTexture{w / r.Width(), 0, 0, -h / r.Height(), -r.xMin * w / r.Width(), r.yMax * h / r.Height()};
    gui::DrawContext inside{context.canvas, toTexture, {1, 1, 1, 1}, {0, 0, w, h}};
    Shapes s(inside, r);
    draw(s);
  });
  if (!art) return false;
  gui::DrawTextureQuad(context, art, {0, 0, 1, 1}, r, {1, 1, 1, context.color.a});
  return true;
}

// A ball bouncing on the ground line `ground`, with its squashed shadow.
void BouncingBall(Shapes& s, float u, float ground, float radius, float phase) {
  // bounce is 0 on the ground and 1 at the top. The ball then rises by 3.2 radii, while its shadow
  // shrinks from the full radius to 0.6 of it and fades from an alpha of 0.30 to 0.18.
  float bounce = std::abs(std::sin(phase * 2.6f));
  float lift = bounce * radius * 3.2f;
  engine::Color shadow{0, 0, 0, 0.18f + 0.12f * (1 - bounce)};
  s.Disc(u, ground, radius * (1.0f - 0.4f * bounce), shadow, 0.3f);
  float v = ground + radius + lift;
  s.Disc(u, v, radius, kRed);
  s.Disc(u - radius * 0.3f * s.Aspect(), v + radius * 0.35f, radius * 0.3f, {1, 1, 1, 0.55f});
}

}  // namespace

void AdArtwork::OnDraw(const gui::DrawContext& context) {
  gui::Rect r = localRect();
  switch (style_) {
    case Style::Backdrop: {
      Shapes s(context, r);
      s.Box(0, 0, 1, 1, color(), color());
      break;
    }
    case Style::VideoScene: DrawVideoScene(context); break;
    case Style::BannerScene: DrawBannerScene(context); break;
    case Style::CloseButton: {
      Shapes s(context, r);
      s.Disc(0.5f, 0.5f, 0.5f, {0, 0, 0, 0.55f});
      s.Disc(0.5f, 0.5f, 0.44f, {0.2f, 0.2f, 0.24f, 0.85f});
      s.Line(0.32f, 0.32f, 0.68f, 0.68f, 0.09f, kWhite);
      s.Line(0.32f, 0.68f, 0.68f, 0.32f, 0.09f, kWhite);
      break;
    }
    case Style::Chip: {
      Shapes s(context, r);
      s.RoundBox(0, 0, 1, 1, 0.5f, color());
      break;
    }
    case Style::ProgressBar: {
      Shapes s(context, r);
      s.Box(0, 0, 1, 1, {1, 1, 1, 0.25f}, {1, 1, 1, 0.25f});
      float filled = std::clamp(progress_, 0.0f, 1.0f);
      // At zero progress only the track is drawn.
      if (filled > 0) s.Box(0, 0, filled, 1, {1, 0.85f, 0.2f, 1}, {1, 0.93f, 0.4f, 1});
      break;
    }
  }
}

void AdArtwork::DrawVideoScene(const gui::DrawContext& context) const {
  Shapes s(context, localRect());
  s.Box(0, 0, 1, 1, bottom_, top_);
  // pulse swings between 0 and 1, so the sun's halo breathes between radius 0.110 and 0.122 around
  // a disc that stays at 0.085.
  float pulse = 0.5f + 0.5f * std::sin(phase_ * 1.7f);
  s.Disc(0.76f, 0.74f, 0.11f + 0.012f * pulse, {1, 0.98f, 0.75f, 0.35f});
  s.Disc(0.76f, 0.74f, 0.085f, kSun);
  // Clouds drift left and come back in from the right.
  for (int i = 0; i < 3; ++i) {
    float u = std::fmod(1.2f + 0.45f * static_cast<float>(i) - phase_ * 0.04f * static_cast<float>(i + 1), 1.4f) - 0.2f;
    float v = 0.86f - 0.09f * static_cast<float>(i);
    engine::Color cloud{1, 1, 1, 0.85f};
    s.Disc(u, v, 0.035f, cloud), s.Disc(u + 0.06f, v + 0.015f, 0.045f, cloud), s.Disc(u + 0.12f, v, 0.032f, cloud);
  }
  // The far hill takes 35% of the sky's top colour, which sets it back behind the near one. The
  // two shifts have opposite signs, so the ridges move against each other.
  s.Hill(0.34f, 0.035f, 1.3f, phase_ * 0.03f, Mix(kDarkGreen, top_, 0.35f));
  s.Hill(0.24f, 0.025f, 2.1f, -phase_ * 0.06f, kGreen);
  s.Box(0, 0, 1, 0.2f, kDarkGreen, kGreen);
  BouncingBall(s, 0.5f, 0.12f, 0.06f, phase_);
  // Sparkles that blink in turn around the ball.
  for (int i = 0; i < 5; ++i) {
    // Each sparkle is 1.3 radians ahead of the one before. It shows only in the positive half of
    // its sine, where t sets both size and opacity, so it grows in and fades out without a jump.
    float t = std::sin(phase_ * 3 + static_cast<float>(i) * 1.3f);
    if (t <= 0) continue;
    float u = 0.26f + 0.12f * static_cast<float>(i), v = 0.5f + 0.05f * std::sin(static_cast<float>(i) * 2.1f);
    s.Disc(u, v, 0.012f * t, {1, 1, 0.9f, t});
  }
}

void AdArtwork::DrawBannerScene(const gui::DrawContext& context) const {
  gui::Rect r = localRect();
  float aspect = r.Height() / std::max(1.0f, r.Width());
  float iconLeft = 0.025f, iconRight = iconLeft + 0.8f * aspect, mid = (iconLeft + iconRight) / 2;
  // The strip and the icon's still parts hold while the banner shows: drawn once into a
  // texture and copied; only the ball moves.
  auto still = [&](Shapes& s) {
    s.RoundBox(0, 0, 1, 1, 0.16f, {0, 0, 0, 0.35f});
    s.RoundBox(0.004f, 0.03f, 0.996f, 0.97f, 0.14f, bottom_);
    // The icon: a tiny version of the video's scene.
    s.RoundBox(iconLeft, 0.1f, iconRight, 0.9f, 0.12f, top_);
    s.Disc(mid + 0.2f * aspect, 0.68f, 0.09f, kSun);
    s.Box(iconLeft + 0.01f, 0.12f, iconRight - 0.01f, 0.3f, kDarkGreen, kGreen);
  };
  uint64_t look = static_cast<uint64_t>(top_.PackedArgb()) << 32 | bottom_.PackedArgb();
  Shapes s(context, r);
  if (!DrawStill(context, r, look, still)) still(s);
  BouncingBall(s, mid, 0.3f, 0.08f, phase_);
}

}  // namespace sdk
