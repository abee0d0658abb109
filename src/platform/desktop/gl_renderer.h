#pragma once

#include "platform/desktop/gl_mesh_library.h"
#include "platform/desktop/gl_shader.h"
#include "platform/desktop/gl_texture_library.h"
#include "platform/media/pixel_rect.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Camera;
class Light;
class MeshRenderer;
class ParticleSystem;
class RenderTexture;
class Texture2D;

// Draws the 3D world as one camera sees it, onto the screen or into the
// camera's render texture: every active mesh renderer the camera's mask,
// per-layer cull distances and view frustum let through, flat-shaded in its
// material's colour times its texture under the scene's directional lights
// (the sun and a second one, such as a lightning flash), with point and spot
// lamps in the dark, the sky colour behind and distance fog; particle
// systems as camera-facing round dots.
//
// What there is to draw is gathered in one walk over the loaded scenes a
// frame, shared by every camera drawn in that frame.
class GlRenderer {
 public:
  GlRenderer() = default;
  ~GlRenderer();
  GlRenderer(const GlRenderer&) = delete;
  GlRenderer& operator=(const GlRenderer&) = delete;

  // `textureFolder` holds the surface textures materials name.
  bool Init(const std::string& textureFolder, std::string& error);
  // Call once a frame before the cameras: frees targets of textures that are gone.
  void BeginFrame();
  void RenderCamera(Camera& camera);
  // Reads pixels of the source (null: the screen's back buffer) into target at (x, y).
  bool ReadPixels(RenderTexture* source, const PixelRect& rect, Texture2D& target, int x, int y);

  std::size_t drawnLastCamera() const { return drawn_; }
  // The colour texture a camera has drawn this render texture into; 0 before the first draw.
  unsigned ColorTextureOf(const RenderTexture& texture) const;

 private:
  struct Target {
    std::weak_ptr<RenderTexture> texture;
    unsigned fbo = 0;
    unsigned color = 0;
    unsigned depth = 0;
  };
  // Binds the camera's target and returns its size in pixels.
  glm::ivec2 BindTarget(const std::shared_ptr<RenderTexture>& texture);
  Target* TargetFor(RenderTexture* texture);
  void DrawParticles(const Camera& camera, const glm::mat4& viewProjection);
  // The renderers, lights and particle systems of the active objects, gathered
  // again only when the frame or the set of components has moved on.
  void GatherScene();

  // Sun, sky and fog; kLampsBit adds point and spot lights, kTexturedBit the
  // material's texture.
  static constexpr int kLampsBit = 2;
  static constexpr int kTexturedBit = 1;
  static constexpr int kProgramCount = 4;
  // No fog, linear, exponential, exponential squared.
  static constexpr int kFogKinds = 4;
  GlShader programs_[kFogKinds][kProgramCount];
  bool programFailed_[kFogKinds][kProgramCount] = {};
  int fog_ = 0;  // the fog of the camera being drawn
  bool BuildProgram(int fog, int variant, std::string& error);
  // The program of a variant in the current fog, built on first use.
  const GlShader& Program(int variant);
  GlMeshLibrary meshes_;
  GlTextureLibrary textures_;
  unsigned dotTexture_ = 0;  // a soft round dot for particles
  struct SceneLists {
    std::vector<MeshRenderer*> meshes;
    std::vector<Light*> lights;
    std::vector<ParticleSystem*> particles;
    std::uint64_t frame = ~0ULL;
    std::uint64_t componentsVersion = ~0ULL;
    bool valid = false;
  };
  SceneLists scene_;
  std::map<const RenderTexture*, Target> targets_;
  struct ParticleVertex {
    glm::vec3 position;
    glm::vec3 normal;
    glm::vec2 uv;
  };
  unsigned particleVao_ = 0;
  unsigned particleVbo_ = 0;
  std::vector<ParticleVertex> particleVertices_;
  std::size_t drawn_ = 0;
};

}  // namespace engine
