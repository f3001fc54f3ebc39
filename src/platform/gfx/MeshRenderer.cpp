// The names scene files give the shapes and surface finishes of a mesh renderer.
// An unknown name is refused by the scene loader with the file, the object and the field.
#include "platform/gfx/MeshRenderer.hpp"

namespace varnok {

using Mesh = MeshRenderer::Mesh;
using Material = MeshRenderer::Material;

const std::array<std::pair<Mesh, const char*>, 7>& EnumNames<Mesh>::list() {
  static const std::array<std::pair<Mesh, const char*>, 7> names{{
      {Mesh::collider, "collider"},
      {Mesh::box, "box"},
      {Mesh::sphere, "sphere"},
      {Mesh::cylinder, "cylinder"},
      {Mesh::capsule, "capsule"},
      {Mesh::ring, "ring"},
      {Mesh::plane, "plane"},
  }};
  return names;
}

const std::array<std::pair<Material, const char*>, 3>& EnumNames<Material>::list() {
  static const std::array<std::pair<Material, const char*>, 3> names{{
      {Material::matte, "matte"},
      {Material::glossy, "glossy"},
      {Material::metal, "metal"},
  }};
  return names;
}

const std::array<std::pair<MeshRenderer::Surface, const char*>, 8>&
EnumNames<MeshRenderer::Surface>::list() {
  using Surface = MeshRenderer::Surface;
  static const std::array<std::pair<Surface, const char*>, 8> names{{
      {Surface::automatic, "automatic"},
      {Surface::plain, "plain"},
      {Surface::wood, "wood"},
      {Surface::felt, "felt"},
      {Surface::grass, "grass"},
      {Surface::metal, "metal"},
      {Surface::cardboard, "cardboard"},
      {Surface::rubber, "rubber"},
  }};
  return names;
}

}  // namespace varnok
