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

}  // namespace varnok
