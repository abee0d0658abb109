#pragma once

#include "platform/desktop/gl_mesh_library.h"
#include "platform/desktop/gl_shader.h"
#include "platform/media/pixel_rect.h"

#include <glm/glm.hpp>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Camera;
class RenderTexture;
class Texture2D;

// Draws the 3D world as one camera sees it, onto the screen or into the
// camera's render texture: every active mesh renderer the camera's mask,
// per-layer cull distances and view frustum let through, flat-shaded in its
// material's colour under the scene's directional light, with the sky colour
// behind and distance fog; particle systems as camera-facing quads.
class GlRenderer {
 public:
  GlRenderer() = default;
  ~GlRenderer();
  GlRenderer(const GlRenderer&) = delete;
  GlRenderer& operator=(const GlRenderer&) = delete;

  bool Init(std::string& error);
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

  GlShader shader_;      // sun, sky and fog
  GlShader lampShader_;  // the same with point and spot lights
  GlMeshLibrary meshes_;
  std::map<const RenderTexture*, Target> targets_;
  struct ParticleVertex {
    glm::vec3 position;
    glm::vec3 normal;
  };
  unsigned particleVao_ = 0;
  unsigned particleVbo_ = 0;
  std::vector<ParticleVertex> particleVertices_;
  std::size_t drawn_ = 0;
};

}  // namespace engine
