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
  // SDL's software renderer draws two triangles that make an axis-aligned rectangle as one
  // scaled blit, and a blit cannot turn a picture a quarter turn: a sprite turned 90° (a spike
  // wall, a sideways arrow) came out as its unturned picture squeezed into the turned box.
  // A quad whose texture's x runs up or down the screen is drawn as four triangles about its
  // centre instead, which no blit stands in for; every other quad stays two triangles.
  const Vec2 along = p[1] - p[0];
  if (std::fabs(along.x) > 1e-3f * std::fabs(along.y)) {
    Begin(texture, key, 4, 6);
    for (int i = 0; i < 4; ++i) vertices_.push_back({p[i], c, uv[i]});
    for (int i : {0, 1, 2, 0, 2, 3}) indices_.push_back(i);
    return;
  }
  Begin(texture, key, 5, 12);
  for (int i = 0; i < 4; ++i) vertices_.push_back({p[i], c, uv[i]});
  vertices_.push_back({(p[0] + p[2]) * 0.5f, c, (uv[0] + uv[2]) * 0.5f});
  for (int i : {0, 1, 4, 1, 2, 4, 2, 3, 4, 3, 0, 4}) indices_.push_back(i);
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
    const int first = int(sdlVertices_.size());
    const bool world = c.key.space == Space::World;
    for (int i = 0; i < c.vertexCount; ++i) {
      const Vertex& v = vertices_[size_t(c.firstVertex + i)];
      Vec2 p = world ? worldToScreen.Apply(v.position) : v.position;
      sdlVertices_.push_back({{p.x, H - p.y}, ToSdl(v.color), {v.uv.x, v.uv.y}});
    }
    for (int i = 0; i + 2 < c.indexCount; i += 3) {
      int t[3];
      for (int k = 0; k < 3; ++k) t[k] = indices_[size_t(c.firstIndex + i + k)];
      if (!SplitLargeTriangle(first, t, open.firstVertex))
        for (int k = 0; k < 3; ++k) sdlIndices_.push_back(base + t[k]);
    }
  }
  close();
  stats_.commands = int(commands_.size());
}

// SDL's software rasteriser walks a triangle in fixed point and its texture coordinates
// overflow once a textured triangle spans a few thousand pixels (seen at 1080x1920 as a big
// stretched sprite sampling the wrong part of its atlas page, or losing one triangle of its
// quad). Large triangles are therefore cut into a grid of smaller ones with the same texture
// coordinates interpolated; the picture is unchanged and a GPU renderer does not mind the few
// extra triangles, which only the biggest sprites produce.
bool CommandBatcher::SplitLargeTriangle(int first, const int (&t)[3], int batchFirst) {
  const SDL_Vertex a = sdlVertices_[size_t(first + t[0])];
  const SDL_Vertex b = sdlVertices_[size_t(first + t[1])];
  const SDL_Vertex c = sdlVertices_[size_t(first + t[2])];
  const float minX = std::min({a.position.x, b.position.x, c.position.x});
  const float maxX = std::max({a.position.x, b.position.x, c.position.x});
  const float minY = std::min({a.position.y, b.position.y, c.position.y});
  const float maxY = std::max({a.position.y, b.position.y, c.position.y});
  const float extent = std::max(maxX - minX, maxY - minY);
  if (!(extent > kMaxTriangleExtent)) return false;
  const int n = std::min(64, int(std::ceil(extent / kMaxTriangleExtent)));
  auto lerp = [](float x, float y, float z, float u, float v) {
    return x + (y - x) * u + (z - x) * v;
  };
  auto at = [&](int i, int j) {
    const float u = float(i) / float(n), v = float(j) / float(n);
    SDL_Vertex out;
    out.position = {lerp(a.position.x, b.position.x, c.position.x, u, v),
                    lerp(a.position.y, b.position.y, c.position.y, u, v)};
    auto ch = [&](Uint8 x, Uint8 y, Uint8 z) {
      return Uint8(std::lround(std::clamp(lerp(x, y, z, u, v), 0.0f, 255.0f)));
    };
    out.color = {ch(a.color.r, b.color.r, c.color.r), ch(a.color.g, b.color.g, c.color.g),
                 ch(a.color.b, b.color.b, c.color.b), ch(a.color.a, b.color.a, c.color.a)};
    out.tex_coord = {lerp(a.tex_coord.x, b.tex_coord.x, c.tex_coord.x, u, v),
                     lerp(a.tex_coord.y, b.tex_coord.y, c.tex_coord.y, u, v)};
    return out;
  };
  // Grid points (i, j) with i + j <= n, row by row; then two triangles per cell.
  const int gridFirst = int(sdlVertices_.size());
  for (int j = 0; j <= n; ++j)
    for (int i = 0; i + j <= n; ++i) sdlVertices_.push_back(at(i, j));
  // Row j starts after rows 0..j-1, which hold n + 1, n, ..., n + 2 - j points.
  auto index = [&](int i, int j) {
    return gridFirst - batchFirst + j * (n + 1) - j * (j - 1) / 2 + i;
  };
  for (int j = 0; j < n; ++j)
    for (int i = 0; i + j < n; ++i) {
      for (int k : {index(i, j), index(i + 1, j), index(i, j + 1)}) sdlIndices_.push_back(k);
      if (i + j + 1 < n)
        for (int k : {index(i + 1, j), index(i + 1, j + 1), index(i, j + 1)})
          sdlIndices_.push_back(k);
    }
  return true;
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
