// The recording side of the canvas: frames kept as commands, compared with the frame before,
// and drawn again where they differ, on the picture kept between frames.
#include "platform/render/CanvasRecording.h"

#include <SDL.h>

#include <algorithm>
#include <vector>

#include "platform/engine/Log.h"
#include "platform/render/Canvas.h"
#include "platform/render/CanvasTexture.h"
#include "platform/render/DamageRegion.h"
#include "platform/render/FrameRecord.h"

namespace render {

namespace {

// A backdrop stack is drawn into a texture when it covers at least this share of the frame.
constexpr int64_t kBackdropShare = 4;

// One opaque copy of the texture holding the stack, where the stack's opaque copy lies.
DrawCommand FlatBackdrop(CanvasTexture& texture, const DrawCommand& base, const BackdropStack& stack) {
  DrawCommand flat;
  flat.kind = DrawCommand::Kind::Copy;
  flat.blend = BlendMode::Blend;
  flat.opaque = true;
  flat.color = 0xFFFFFFFF;
  flat.texture = &texture;
  flat.serial = texture.serial;
  flat.source = {0, 0, static_cast<float>(stack.area.width), static_cast<float>(stack.area.height)};
  flat.target = {static_cast<float>(stack.area.x), static_cast<float>(stack.area.y), flat.source.width,
                 flat.source.height};
  flat.clip = base.clip;
  flat.bounds = flat.covers = stack.area;
  return flat;
}

// The stack's commands among those visible in a rectangle replaced by the one copy. Its opaque
// copy may be hidden there by an opaque layer of the stack (a still picture on the backdrop):
// the copy holds that layer and what lies on it as well, and what it puts down beyond the
// layers visible here is what the backdrop under them shows, or what is drawn over anyway.
void Substitute(std::vector<const DrawCommand*>& visible, const FrameRecord& record, const BackdropStack& stack,
                const DrawCommand& flat) {
  const DrawCommand* first = &record.Commands()[stack.first];
  const DrawCommand* end = first + stack.count;
  auto inStack = [&](const DrawCommand* c) { return c >= first && c < end; };
  auto lowest = std::find_if(visible.begin(), visible.end(), inStack);
  if (lowest == visible.end()) return;
  *lowest = &flat;
  auto above = std::find_if_not(lowest + 1, visible.end(), inStack);
  visible.erase(lowest + 1, above);
}

}  // namespace

void Canvas::SetPartialRedraw(bool on, bool ownTarget) {
  if (!on) {
    if (recording_->target && SDL_GetRenderTarget(renderer_) == recording_->target->texture)
      SDL_SetRenderTarget(renderer_, nullptr);
    recording_->target.reset();
  }
  partial_ = on;
  ownTarget_ = on && ownTarget;
  invalid_ = true;
}

// The canvas's own target, the output's size, made anew (and drawn whole) when that changes.
void Canvas::PrepareTarget() {
  if (!ownTarget_) {
    // The output itself keeps the picture, unless it was made anew at another size.
    RectI size = Whole();
    if (!(size == recording_->outputSize)) invalid_ = true;
    recording_->outputSize = size;
    return;
  }
  SDL_SetRenderTarget(renderer_, nullptr);
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  auto& target = recording_->target;
  if (!target || target->width != w || target->height != h) {
    target.reset();
    auto made = std::make_unique<CanvasTexture>();
    made->texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!made->texture) {
      engine::Log::Warning("no texture to keep the picture in (", SDL_GetError(), "); every frame is drawn whole");
      partial_ = ownTarget_ = false;
      return;
    }
    made->width = w, made->height = h;
    target = std::move(made);
    invalid_ = true;
  }
  SDL_SetRenderTarget(renderer_, target->texture);
}

void Canvas::CopyTargetToOutput() {
  if (!ownTarget_ || !recording_->target) return;
  SDL_SetRenderTarget(renderer_, nullptr);
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetTextureBlendMode(recording_->target->texture, SDL_BLENDMODE_NONE);
  SDL_SetTextureColorMod(recording_->target->texture, 255, 255, 255);
  SDL_SetTextureAlphaMod(recording_->target->texture, 255);
  SDL_RenderCopy(renderer_, recording_->target->texture, nullptr, nullptr);
}

void Canvas::BeginRecording() {
  recordingOn_ = true;
  recording_->current.Clear();
  ResetClip();
  recording_->cleared = partial_ && clearPending_;
  if (recording_->cleared) {
    auto w = static_cast<float>(Width()), h = static_cast<float>(Height());
    engine::Color opaque = background_;
    opaque.a = 1;
    recording_->current.AddFill({0, 0, w, h}, opaque.PackedArgb(), Whole());
  }
  clearPending_ = false;
}

const FrameReport& Canvas::EndRecording() {
  if (!recordingOn_) return report_;
  recordingOn_ = false;
  FrameRecord& current = recording_->current;
  current.CullHidden();
  report_ = {};
  report_.commands = current.Commands().size();
  RectI whole = Whole();
  DamageRegion damage(whole);
  RectI size{0, 0, whole.width, whole.height};
  if (!partial_ || invalid_) {
    damage.AddWhole();
  } else {
    current.DamageAgainst(recording_->shown, damage);
    current.WidenForScaledCopies(damage);
    // Overlapping rectangles come out right only on the clear below everything.
    if (!recording_->cleared) damage = damage.Joined();
    // Most of the frame changed: one pass over it all costs less than many clipped ones.
    if (damage.Area() * 3 > AreaOf(size) * 2) damage.AddWhole();
  }
  invalid_ = false;
  if (!partial_) {
    // Without partial redraw a command keeps to its own clip; the clear is BeginFrame's.
    for (const DrawCommand& command : current.Commands()) Draw(command, current, command.clip);
  } else {
    // The large backdrop under what changes, with the still layers on it, drawn as one copy.
    BackdropStack stack = current.FindBackdrop(AreaOf(size) / kBackdropShare, recording_->shown);
    CanvasTexture* backdrop = recording_->redrawingLast ? nullptr : BackdropFor(current, stack);
    DrawCommand flat = backdrop ? FlatBackdrop(*backdrop, current.Commands()[stack.first], stack) : DrawCommand{};
    std::vector<const DrawCommand*>& visible = recording_->visible;
    for (const RectI& area : damage.Rects()) {
      current.VisibleIn(area, visible);
      if (backdrop) Substitute(visible, current, stack, flat);
      for (const DrawCommand* command : visible) Draw(*command, current, Intersection(command->clip, area));
    }
  }
  ResetClip();
  report_.drawn = !damage.IsEmpty();
  report_.whole = damage.IsWhole();
  report_.pixels = damage.Area();
  report_.rects = damage.Rects();
  if (partial_) std::swap(recording_->current, recording_->shown);
  return report_;
}

CanvasTexture* Canvas::BackdropFor(const FrameRecord& record, const BackdropStack& stack) {
  auto& kept = recording_->backdrop;
  if (stack.count == 0) {
    kept = {};
    return nullptr;
  }
  const RectI& area = stack.area;
  CanvasTexture* texture = kept.texture.get();
  if (texture && kept.key == stack.key && texture->width == area.width && texture->height == area.height)
    return texture;
  auto made = std::make_unique<CanvasTexture>();
  made->texture =
      SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, area.width, area.height);
  SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
  if (!made->texture || SDL_SetRenderTarget(renderer_, made->texture) != 0) {
    kept = {};
    return nullptr;
  }
  made->width = area.width, made->height = area.height;
  made->serial = NextTextureSerial();
  made->opaque = true;  // an opaque copy lies under all of it
  RectI inside{0, 0, area.width, area.height};
  for (size_t i = stack.first; i < stack.first + stack.count; ++i) {
    DrawCommand moved = record.Commands()[i];
    moved.target.x -= static_cast<float>(area.x), moved.target.y -= static_cast<float>(area.y);
    Draw(moved, record, inside);
  }
  SDL_SetRenderTarget(renderer_, previous);
  SDL_SetTextureBlendMode(made->texture, SDL_BLENDMODE_BLEND);
  kept.texture = std::move(made);
  kept.key = stack.key;
  return kept.texture.get();
}

void Canvas::RedrawLast() {
  if (!partial_ || recordingOn_) return;
  FrameReport kept = report_;
  std::swap(recording_->current, recording_->shown);
  invalid_ = true;
  recordingOn_ = true;
  recording_->redrawingLast = true;
  EndRecording();
  recording_->redrawingLast = false;
  report_ = kept;
}

// A recorded command, drawn now within `clip`.
void Canvas::Draw(const DrawCommand& command, const FrameRecord& record, const RectI& clip) {
  if (IsEmpty(clip)) return;
  ApplyClip(&clip);
  auto color = [](uint32_t argb) {
    return engine::Color{static_cast<float>(argb >> 16 & 0xFF) / 255, static_cast<float>(argb >> 8 & 0xFF) / 255,
                         static_cast<float>(argb & 0xFF) / 255, static_cast<float>(argb >> 24) / 255};
  };
  switch (command.kind) {
    case DrawCommand::Kind::Fill: FillRect(command.target, color(command.color)); break;
    case DrawCommand::Kind::Copy:
      DrawTexture({command.texture, command.texture->width, command.texture->height}, command.source, command.target,
                  color(command.color), command.blend);
      break;
    case DrawCommand::Kind::Turned:
      DrawTextureTurned({command.texture, command.texture->width, command.texture->height}, command.source,
                        command.target, command.degrees, command.flipped, color(command.color), command.blend);
      break;
    case DrawCommand::Kind::Triangles:
      DrawTriangles({command.texture, command.texture ? command.texture->width : 0,
                     command.texture ? command.texture->height : 0},
                    record.VerticesOf(command), record.IndicesOf(command), command.blend);
      break;
  }
}

}  // namespace render
