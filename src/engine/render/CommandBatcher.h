#pragma once
// One frame's draw commands: meshes with a texture, a sort key and an optional clip, kept in
// submission order, then sorted (space, sorting layer, order in layer, submission) and merged
// into as few SDL geometry calls as texture and clip changes allow.
//
// Build and Submit are separate so that the cost of our part (sorting, transforming, batching)
// can be measured without the rasteriser behind it.

#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Affine2D.h"
#include "engine/render/RenderTypes.h"

struct SDL_Renderer;
struct SDL_Vertex;

namespace engine {

class TextureTable;

class CommandBatcher {
 public:
  CommandBatcher();
  ~CommandBatcher();
  CommandBatcher(const CommandBatcher&) = delete;
  CommandBatcher& operator=(const CommandBatcher&) = delete;

  // A mesh of `indices` into `vertices` (indices out of range are clamped). `texture` must be
  // a real texture id (the caller resolves kWhiteTexture).
  void Add(std::span<const Vertex> vertices, std::span<const int> indices, TextureId texture,
           SortKey key);
  // The same with every vertex sampling the texel at `uv` (untextured triangles).
  void AddFlat(std::span<const Vertex> vertices, std::span<const int> indices, TextureId texture,
               Vec2 uv, SortKey key);
  // A quad of four corners (counter-clockwise) with their texture coordinates.
  void AddQuad(const Vec2 (&p)[4], const Vec2 (&uv)[4], Color c, TextureId texture, SortKey key);

  // Clips the commands added after this call (until PopClip) to a rectangle in screen pixels,
  // y up. Nested clips intersect. Only screen-space commands should be clipped.
  void PushClip(Rect screenRect);
  void PopClip();

  // Sorts the commands and turns them into batches of SDL vertices in surface pixels (y down):
  // world commands through `worldToScreen`, screen commands as they are.
  void Build(const Affine2D& worldToScreen, int surfaceHeight);
  // Draws the built batches (before Clear, which forgets their clips).
  void Submit(SDL_Renderer* renderer, const TextureTable& textures);
  // Forgets the frame's commands (Build's batches stay until the next Build).
  void Clear();

  struct Stats {
    int commands = 0, batches = 0, triangles = 0;
  };
  // Of the last Build.
  const Stats& stats() const { return stats_; }

  // Benchmarks: when set, every vertex and index Submit hands to SDL is also appended here.
  void SetGeometryCapture(std::vector<SDL_Vertex>* vertices, std::vector<int>* indices) {
    captureVertices_ = vertices;
    captureIndices_ = indices;
  }

 private:
  struct Command {
    SortKey key;
    uint32_t seq;
    TextureId texture;
    int clip;  // index into clips_, -1 for none
    int firstVertex, vertexCount, firstIndex, indexCount;
  };
  // Indices of a batch count from its first vertex.
  struct Batch {
    TextureId texture;
    int clip;
    int firstVertex, vertexCount, firstIndex, indexCount;
  };
  void Begin(TextureId texture, SortKey key, int vertexCount, int indexCount);
  // Replaces triangle `t` (indices from `first`) by a grid of smaller ones when it is larger
  // than kMaxTriangleExtent pixels; false when it is small enough as it is.
  bool SplitLargeTriangle(int first, const int (&t)[3], int batchFirst);
  static constexpr float kMaxTriangleExtent = 512;

  std::vector<Vertex> vertices_;
  std::vector<int> indices_;
  std::vector<Command> commands_;
  std::vector<Rect> clips_;
  std::vector<int> clipStack_;
  uint32_t seq_ = 0;

  std::vector<int> order_;
  std::vector<SDL_Vertex> sdlVertices_;
  std::vector<int> sdlIndices_;
  std::vector<Batch> batches_;
  int surfaceHeight_ = 0;
  Stats stats_;

  std::vector<SDL_Vertex>* captureVertices_ = nullptr;
  std::vector<int>* captureIndices_ = nullptr;
};

}  // namespace engine
