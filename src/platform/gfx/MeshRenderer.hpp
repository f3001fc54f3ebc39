// What a 3D scene object looks like: a simple shape in a colour and a surface finish, or the
// very shape of the object's collider. Headless it only holds its fields; the renderer draws it.
#pragma once

#include <array>
#include <utility>

#include "platform/engine/Component.hpp"
#include "platform/engine/TypeRegistry.hpp"

namespace varnok {

class MeshRenderer : public Component {
 public:
  // `collider` takes shape, size and centre from the first collider on the object, so the
  // drawing matches what the ball hits. The others fill a box of `size` around `center`.
  enum class Mesh { collider, box, sphere, cylinder, capsule, ring, plane };
  // How light plays on the surface; a colour with alpha below 1 is see-through whatever the finish.
  enum class Material { matte, glossy, metal };
  // The texture the game draws over the colour; `automatic` is metal for the metal finish and
  // plain otherwise. Each brings its own highlight.
  enum class Surface { automatic, plain, wood, felt, grass, metal, cardboard, rubber };

  Mesh mesh = Mesh::collider;
  Color color{0.8f, 0.8f, 0.8f, 1};
  Material material = Material::matte;
  Surface surface = Surface::automatic;
  // A band of this colour along the edges of the top face (a mat's padded border); alpha 0: none.
  Color edge{0, 0, 0, 0};
  // Light along the silhouette, 0 to 1, so a target stands out from what is behind it.
  float rim = 0;
  // The box the shape fills, in the object's axes before its scale: box as is; sphere an
  // ellipsoid inside it; cylinder and capsule upright along y; ring flat in x-z with a tube
  // size.y thick; plane flat in x-z facing +y (size.y unused).
  Vec3 size{1, 1, 1};
  Vec3 center;

  static void describe(TypeBuilder<MeshRenderer>& t) {
    t.field("mesh", &MeshRenderer::mesh)
        .field("color", &MeshRenderer::color)
        .field("material", &MeshRenderer::material)
        .field("surface", &MeshRenderer::surface)
        .field("edge", &MeshRenderer::edge)
        .field("rim", &MeshRenderer::rim)
        .field("size", &MeshRenderer::size)
        .field("center", &MeshRenderer::center);
  }
};

template <>
struct EnumNames<MeshRenderer::Mesh> {
  static const std::array<std::pair<MeshRenderer::Mesh, const char*>, 7>& list();
};

template <>
struct EnumNames<MeshRenderer::Material> {
  static const std::array<std::pair<MeshRenderer::Material, const char*>, 3>& list();
};

template <>
struct EnumNames<MeshRenderer::Surface> {
  static const std::array<std::pair<MeshRenderer::Surface, const char*>, 8>& list();
};

}  // namespace varnok
