#include "engine/render/CommandBatcher.h"

#include <algorithm>
#include <cmath>

#include <SDL.h>

#include "engine/render/TextureTable.h"

namespace engine {

namespace {
SDL_Color ToSdl(Color c) {
  auto b = [](float v) { return Uint8(std::lround(Mathf::Clamp01(v) * 255.0f)); };
  return {b(c.r), b(c.g), b(c.b), b(c.a)};
}
}  // namespace

CommandBatcher::CommandBatcher() = default;
CommandBatcher::~CommandBatcher() = default;

void CommandBatcher::Begin(TextureId texture, SortKey key, int vertexCount, int indexCount) {
  int clip = clipStack_.empty() ? -1 : clipStack_.back();
  commands_.push_back({key, seq_++, texture, clip, int(vertices_.size()), vertexCount,
                       int(indices_.size()), indexCount});
}

void CommandBatcher::Add(std::span<const Vertex> vertices, std::span<const int> indices,
                         TextureId texture, SortKey key) {
  if (vertices.empty() || indices.empty()) return;
  Begin(texture, key, int(vertices.size()), int(indices.size()));
  vertices_.insert(vertices_.end(), vertices.begin(), vertices.end());
  const int last = int(vertices.size()) - 1;
  for (int i : indices) indices_.push_back(std::clamp(i, 0, last));
}

void CommandBatcher::AddFlat(std::span<const Vertex> vertices, std::span<const int> indices,
                             TextureId texture, Vec2 uv, SortKey key) {
  if (vertices.empty() || indices.empty()) return;
  Begin(texture, key, int(vertices.size()), int(indices.size()));
  for (const Vertex& v : vertices) vertices_.push_back({v.position, v.color, uv});
  const int last = int(vertices.size()) - 1;
  for (int i : indices) indices_.push_back(std::clamp(i, 0, last));
}

void CommandBatcher::AddQuad(const Vec2 (&p)[4], const Vec2 (&uv)[4], Color c, TextureId texture,
                             SortKey key) {
  Begin(texture, key, 4, 6);
  for (int i = 0; i < 4; ++i) vertices_.push_back({p[i], c, uv[i]});
  for (int i : {0, 1, 2, 0, 2, 3}) indices_.push_back(i);
}

void CommandBatcher::PushClip(Rect r) {
  if (!clipStack_.empty()) {
    const Rect& o = clips_[size_t(clipStack_.back())];
    float x0 = std::max(r.x, o.x), y0 = std::max(r.y, o.y);
    float x1 = std::min(r.x + r.width, o.x + o.width),
          y1 = std::min(r.y + r.height, o.y + o.height);
    r = {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
  }
  clips_.push_back(r);
  clipStack_.push_back(int(clips_.size()) - 1);
}

void CommandBatcher::PopClip() {
  if (!clipStack_.empty()) clipStack_.pop_back();
}

void CommandBatcher::Build(const Affine2D& worldToScreen, int surfaceHeight) {
  stats_ = {};
  surfaceHeight_ = surfaceHeight;
  order_.resize(commands_.size());
  for (size_t i = 0; i < order_.size(); ++i) order_[i] = int(i);
  std::sort(order_.begin(), order_.end(), [this](int x, int y) {
    const Command& a = commands_[size_t(x)];
    const Command& b = commands_[size_t(y)];
    if (a.key.space != b.key.space) return a.key.space < b.key.space;
    if (a.key.layer != b.key.layer) return a.key.layer < b.key.layer;
    if (a.key.order != b.key.order) return a.key.order < b.key.order;
    return a.seq < b.seq;
  });

  sdlVertices_.clear();
  sdlIndices_.clear();
  batches_.clear();
  const float H = float(surfaceHeight);
  // The open batch; a texture or clip change closes it when it has triangles (one without
  // keeps its vertices and takes the new texture and clip).
  Batch open{-1, -2, 0, 0, 0, 0};
  auto close = [&] {
    open.vertexCount = int(sdlVertices_.size()) - open.firstVertex;
    open.indexCount = int(sdlIndices_.size()) - open.firstIndex;
    if (open.indexCount == 0) return;
    batches_.push_back(open);
    stats_.batches++;
    stats_.triangles += open.indexCount / 3;
    open.firstVertex = int(sdlVertices_.size());
    open.firstIndex = int(sdlIndices_.size());
  };
  for (int ci : order_) {
    const Command& c = commands_[size_t(ci)];
    if (c.texture != open.texture || c.clip != open.clip) {
      close();
      open.texture = c.texture;
      open.clip = c.clip;
    }
    int base = int(sdlVertices_.size()) - open.firstVertex;
    const bool world = c.key.space == Space::World;
    for (int i = 0; i < c.vertexCount; ++i) {
      const Vertex& v = vertices_[size_t(c.firstVertex + i)];
      Vec2 p = world ? worldToScreen.Apply(v.position) : v.position;
      sdlVertices_.push_back({{p.x, H - p.y}, ToSdl(v.color), {v.uv.x, v.uv.y}});
    }
    for (int i = 0; i < c.indexCount; ++i)
      sdlIndices_.push_back(base + indices_[size_t(c.firstIndex + i)]);
  }
  close();
  stats_.commands = int(commands_.size());
}

void CommandBatcher::Submit(SDL_Renderer* renderer, const TextureTable& textures) {
  const float H = float(surfaceHeight_);
  for (const Batch& b : batches_) {
    if (b.clip >= 0) {
      const Rect& r = clips_[size_t(b.clip)];
      SDL_Rect cr{int(std::floor(r.x)), int(std::floor(H - (r.y + r.height))),
                  int(std::ceil(r.width)), int(std::ceil(r.height))};
      SDL_RenderSetClipRect(renderer, &cr);
    } else {
      SDL_RenderSetClipRect(renderer, nullptr);
    }
    SDL_RenderGeometry(renderer, textures.Get(b.texture), sdlVertices_.data() + b.firstVertex,
                       b.vertexCount, sdlIndices_.data() + b.firstIndex, b.indexCount);
    if (captureVertices_ && captureIndices_) {
      int base = int(captureVertices_->size());
      captureVertices_->insert(captureVertices_->end(), sdlVertices_.begin() + b.firstVertex,
                               sdlVertices_.begin() + b.firstVertex + b.vertexCount);
      for (int i = 0; i < b.indexCount; ++i)
        captureIndices_->push_back(base + sdlIndices_[size_t(b.firstIndex + i)]);
    }
  }
  SDL_RenderSetClipRect(renderer, nullptr);
}

void CommandBatcher::Clear() {
  vertices_.clear();
  indices_.clear();
  commands_.clear();
  clips_.clear();
  clipStack_.clear();
  seq_ = 0;
}

}  // namespace engine
