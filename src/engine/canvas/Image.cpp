/*
 * Draws a UI box from the first source that applies: a live run-time picture, a named sprite, or a
 * built-in shape with optional shadow and outline. Each path builds a UIMesh in the element's own
 * space, and the shared emit step applies the fill and the screen transform before submitting
 * triangles. Rounded shapes take their corners from white disc sprites, added to the renderer the
 * first time a size is needed.
 */
#include "engine/canvas/Image.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/canvas/UIMesh.h"

namespace engine {

namespace {

// White discs rasterised at a few radii; rounded shapes are nine-sliced from the one closest
// to the radius they are drawn at, so corners stay smooth at every size.
constexpr int kDiscRadii[] = {8, 16, 32, 64, 128};

// Picks the smallest listed radius not below the request, so the disc is normally shrunk: 20 uses
// 32, while 200 falls back to 128 and is enlarged. The name carries the radius, so each size is
// added once. The result may be null, which the caller checks.
const AtlasRegion* Disc(Renderer& r, float screenRadius) {
  int radius = kDiscRadii[std::size(kDiscRadii) - 1];
  for (int d : kDiscRadii)
    if (d >= screenRadius) {
      radius = d;
      break;
    }
  std::string name = "__ui/disc/" + std::to_string(radius);
  if (!r.FindSprite(name)) {
    VectorSprite s;
    s.name = name;
    s.size = {2, 2};
    // The circle is 2 units across, so a radius of 32 rasterises to 64 pixels.
    s.pixelsPerUnit = float(radius);
    s.layers.push_back(Shape::Circle(1, Color::White()));
    r.AddSprite(std::move(s));
  }
  return r.Region(name);
}

// The square root of the area scale, a single figure for uneven scaling: 2 by 8 gives 4. fabs
// keeps mirrored elements positive.
float MatrixScale(const Affine2D& m) { return std::sqrt(std::fabs(m.Determinant())); }

struct Layer {
  Rect rect;
  float radius;
  UIMesh::Colors colors;
};

}  // namespace

// Shrinks one side and centres the result: a square picture in a 200x100 box becomes 100 wide and
// moves right by 50. rc needs a positive height, which Draw ensures by returning early on empty
// boxes.
Rect Image::Fitted(Rect rc, float w, float h) const {
  if (!preserveAspect || w <= 0 || h <= 0) return rc;
  float aspect = w / h;
  if (rc.width / rc.height > aspect) {
    float fw = rc.height * aspect;
    rc.x += (rc.width - fw) / 2;
    rc.width = fw;
  } else {
    float fh = rc.width / aspect;
    rc.y += (rc.height - fh) / 2;
    rc.height = fh;
  }
  return rc;
}

void Image::Draw(UIDrawContext& ctx) {
  Renderer& r = ctx.renderer;
  const Rect& box = ctx.node.rect;
  if (box.width <= 0 || box.height <= 0) return;
  // The fill is measured on the whole box, not on each layer, so shadow, outline and body are all
  // cut against the same rectangle.
  UIFill fill{int(fillMethod), fillOrigin, fillClockwise, fillAmount_, box};
  if (fillMethod != FillMethod::None && fillAmount_ <= 0) return;

  auto colorsFor = [&](Color top, Color bottom, const Rect& rc) {
    UIMesh::Colors c;
    float a = ctx.alpha;
    c.top = top * stateTint;
    c.bottom = bottom * stateTint;
    c.top.a *= a;
    c.bottom.a *= a;
    // The gradient spans the rectangle actually drawn, which may be smaller than the box after
    // fitting.
    c.y0 = rc.y;
    c.y1 = rc.y + rc.height;
    return c;
  };

  std::vector<Vertex> vertices;
  std::vector<int> indices;
  auto emit = [&](const UIMesh& mesh, TextureId texture) {
    vertices.clear();
    indices.clear();
    mesh.Emit(fill, ctx.node.toScreen, vertices, indices);
    if (!indices.empty()) r.DrawTriangles(vertices, indices, texture, ctx.key);
  };

  // lock() keeps the picture alive until its triangles are submitted. A picture with the white
  // texture's id is passed over in favour of the sprite or shape.
  if (auto picture = texture_.lock(); picture && picture->id() != kWhiteTexture) {
    Rect rc = Fitted(box, float(picture->width()), float(picture->height()));
    UIMesh mesh;
    Color bottom = gradient ? gradientColor : color_;
    mesh.AddQuad(rc, 0, 0, 1, 1, colorsFor(color_, bottom, rc));
    emit(mesh, picture->id());
    return;
  }

  if (!sprite.empty()) {
    const AtlasRegion* region = r.Region(sprite);
    if (!region || !region->sprite) {
      // Logs the unknown name once.
      r.DrawSprite(sprite, Affine2D::Identity(), Color::Clear(), ctx.key);
      return;
    }
    const VectorSprite& vs = *region->sprite;
    Rect rc = Fitted(box, vs.size.x, vs.size.y);
    UIMesh mesh;
    Color bottom = gradient ? gradientColor : color_;
    auto colors = colorsFor(color_, bottom, rc);
    if (sliced && vs.sliced()) {
      // A sprite's border in canvas units is its raster size.
      float ppu = vs.pixelsPerUnit;
      float inset[4] = {vs.border[0] * ppu, vs.border[1] * ppu, vs.border[2] * ppu,
                        vs.border[3] * ppu};
      // The same border as a fraction of the sprite: 0.25 of a 1-unit sprite at 100 pixels per
      // unit is an inset of 25 and a UV inset of 0.25.
      float uvInset[4] = {vs.border[0] / vs.size.x, vs.border[1] / vs.size.y,
                          vs.border[2] / vs.size.x, vs.border[3] / vs.size.y};
      mesh.AddSliced(rc, inset, uvInset, region->u0, region->v0, region->u1, region->v1, colors);
    } else {
      mesh.AddQuad(rc, region->u0, region->v0, region->u1, region->v1, colors);
    }
    emit(mesh, region->texture);
    return;
  }

  float scale = MatrixScale(ctx.node.toScreen);
  auto shapeMesh = [&](UIMesh& mesh, const Layer& layer, TextureId& texture) {
    const Rect& rc = layer.rect;
    if (rc.width <= 0 || rc.height <= 0) return;
    if (shape == ImageShape::Rect) {
      texture = kWhiteTexture;
      mesh.AddQuad(rc, 0, 0, 1, 1, layer.colors);
      return;
    }
    // Corners never exceed half the shorter side: a 200x60 box with cornerRadius 40 uses 30. An
    // ellipse takes half the longer side, but only to choose a disc fine enough to stretch over
    // the box.
    float radius = shape == ImageShape::Capsule
                       ? std::min(rc.width, rc.height) / 2
                       : std::min(layer.radius, std::min(rc.width, rc.height) / 2);
    if (shape == ImageShape::Ellipse) radius = std::max(rc.width, rc.height) / 2;
    const AtlasRegion* disc = Disc(r, radius * scale);
    if (!disc) return;
    texture = disc->texture;
    if (shape == ImageShape::Ellipse || radius <= 0) {
      // Reached by a rounded rectangle with no radius left, such as the body inside an outline as
      // thick as the corner radius.
      if (radius <= 0) {
        texture = kWhiteTexture;
        mesh.AddQuad(rc, 0, 0, 1, 1, layer.colors);
      } else {
        mesh.AddQuad(rc, disc->u0, disc->v0, disc->u1, disc->v1, layer.colors);
      }
      return;
    }
    float inset[4] = {radius, radius, radius, radius};
    // Cutting the disc at its middle gives each corner a quarter circle, and the stretched bands
    // between sample its centre lines.
    float half[4] = {0.5f, 0.5f, 0.5f, 0.5f};
    mesh.AddSliced(rc, inset, half, disc->u0, disc->v0, disc->u1, disc->v1, layer.colors);
  };

  auto drawLayer = [&](const Layer& layer) {
    UIMesh mesh;
    TextureId texture = kWhiteTexture;
    shapeMesh(mesh, layer, texture);
    if (!mesh.empty()) emit(mesh, texture);
  };

  if (shadowColor.a > 0) {
    Rect rc{box.x + shadowOffset.x, box.y + shadowOffset.y, box.width, box.height};
    drawLayer({rc, cornerRadius, colorsFor(shadowColor, shadowColor, rc)});
  }
  Rect inner = box;
  // Limited to half the shorter side so the inner box cannot get a negative size.
  float ow = std::clamp(outlineWidth, 0.0f, std::min(box.width, box.height) / 2);
  if (ow > 0 && outlineColor.a > 0) {
    // The outline is a full box with the body drawn over it, so a translucent body lets the
    // outline colour show through.
    drawLayer({box, cornerRadius, colorsFor(outlineColor, outlineColor, box)});
    inner = {box.x + ow, box.y + ow, box.width - 2 * ow, box.height - 2 * ow};
  }
  Color bottom = gradient ? gradientColor : color_;
  // Reducing the radius by the outline width keeps both curves concentric: 24 with an outline of 4
  // gives 20.
  drawLayer({inner, std::max(0.0f, cornerRadius - ow), colorsFor(color_, bottom, inner)});
}

}  // namespace engine
