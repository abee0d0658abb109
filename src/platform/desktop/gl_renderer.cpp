/*
 * Draws the scene as one camera sees it, to the screen or into a render texture, and reads
 * finished pixels back. Init has to succeed first, as it builds the two shader programs, the
 * shapes and the particle buffer. RenderCamera then clears, picks the lights, culls and sorts the
 * meshes, draws opaque before blended ones and ends with DrawParticles, which relies on the
 * program and uniforms left in place for it. GL objects for render textures are made on first use
 * in BindTarget, kept in targets_ by address, and freed by BeginFrame once their texture is gone.
 */
#include "platform/desktop/gl_renderer.h"

#include "platform/core/engine.h"
#include "platform/core/transform.h"
#include "platform/media/camera.h"
#include "platform/media/light.h"
#include "platform/media/material.h"
#include "platform/media/media_context.h"
#include "platform/media/mesh_renderer.h"
#include "platform/media/particle_system.h"
#include "platform/media/render_texture.h"
#include "platform/media/texture_2d.h"

#include <epoxy/gl.h>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine {

namespace {

// Faces are flat, so the sun and the sky light are the same over a face and
// are worked out per vertex; only the lamps and the fog, which change across
// a face, are per pixel. A software renderer spends its frame on pixels.
// Two-sided: a face seen from behind is lit as its front would be.
const char* kVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform mat3 uNormalMatrix;
uniform vec3 uToLight;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uCameraPosition;
out vec3 vWorld;
out vec3 vNormal;
out vec3 vLight;
void main() {
  vec4 world = uModel * vec4(aPosition, 1.0);
  vWorld = world.xyz;
  vec3 n = normalize(uNormalMatrix * aNormal);
  if (dot(n, uCameraPosition - world.xyz) < 0.0) n = -n;
  vNormal = n;
  float diffuse = max(dot(n, uToLight), 0.0);
  // A little sky light from above keeps the shaded sides apart.
  float sky = 0.5 + 0.5 * n.y;
  vLight = uAmbient * (0.75 + 0.35 * sky) + uLightColor * diffuse;
  gl_Position = uViewProjection * world;
}
)";

// Built twice: with LAMPS defined for what point and spot lights reach, and
// without, since a software renderer pays for the lamp loop even when it is empty.
const char* kFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec3 vLight;
uniform vec4 uColor;
uniform vec3 uCameraPosition;
uniform int uUnlit;
uniform int uFogMode;
uniform vec3 uFogColor;
uniform vec3 uFog;  // start, end, density
// Point and spot lights: position and range, direction and cosine of the
// cone's half angle (-3 for a point light), colour times intensity.
const int kMaxLights = 4;
uniform int uLightCount;
uniform vec4 uLightPosRange[kMaxLights];
uniform vec4 uLightDirCos[kMaxLights];
uniform vec3 uLocalColor[kMaxLights];
out vec4 fragColor;
void main() {
  vec3 lit = uColor.rgb;
  if (uUnlit == 0) {
    vec3 light = vLight;
#ifdef LAMPS
    for (int i = 0; i < uLightCount; ++i) {
      vec3 toLamp = uLightPosRange[i].xyz - vWorld;
      float dist = length(toLamp);
      vec3 l = toLamp / max(dist, 0.001);
      float reach = clamp(1.0 - dist / uLightPosRange[i].w, 0.0, 1.0);
      float cone = uLightDirCos[i].w < -1.0 ? 1.0
          : smoothstep(uLightDirCos[i].w, mix(uLightDirCos[i].w, 1.0, 0.35), dot(-l, uLightDirCos[i].xyz));
      light += uLocalColor[i] * (reach * reach * cone * max(dot(vNormal, l), 0.0));
    }
#endif
    lit = uColor.rgb * light;
  }
  float f = 1.0;
  if (uFogMode != 0) {
    float d = length(uCameraPosition - vWorld);
    if (uFogMode == 1) f = clamp((uFog.y - d) / max(uFog.y - uFog.x, 0.001), 0.0, 1.0);
    else if (uFogMode == 2) f = exp(-uFog.z * d);
    else f = exp(-(uFog.z * d) * (uFog.z * d));
  }
  fragColor = vec4(mix(uFogColor, lit, f), uColor.a);
}
)";

// Has to stay equal to kMaxLights in the fragment shader; a larger value here would also need more
// rows in kLampUniforms.
constexpr std::size_t kMaxLocalLights = 4;
struct LampUniformNames {
  const char* positionRange;
  const char* directionCos;
  const char* color;
};
constexpr LampUniformNames kLampUniforms[kMaxLocalLights] = {
    {"uLightPosRange[0]", "uLightDirCos[0]", "uLocalColor[0]"},
    {"uLightPosRange[1]", "uLightDirCos[1]", "uLocalColor[1]"},
    {"uLightPosRange[2]", "uLightDirCos[2]", "uLocalColor[2]"},
    {"uLightPosRange[3]", "uLightDirCos[3]", "uLocalColor[3]"},
};
// Brightest channel of sun plus ambient light under which lamps light the scene.
constexpr float kLampsShowBelow = 0.8f;

// Tests a sphere against the six sides of the view. It can keep a sphere that lies just outside a
// corner, but it does not drop one that reaches into view.
bool InFrustum(const glm::mat4& viewProjection, const glm::vec3& center, float radius) {
  // Gribb-Hartmann planes from the rows of the matrix.
  const glm::mat4 m = glm::transpose(viewProjection);
  const glm::vec4 planes[6] = {m[3] + m[0], m[3] - m[0], m[3] + m[1], m[3] - m[1], m[3] + m[2], m[3] - m[2]};
  for (const glm::vec4& p : planes) {
    const float len = glm::length(glm::vec3(p));
    // A plane without a direction cannot be measured against, and dividing by its length would
    // give NaN or infinity.
    if (len <= 0.f) continue;
    // Dividing by the length turns the result into world units: a centre 2 units outside a plane
    // is dropped with radius 1.5 and kept with radius 2.5.
    if ((glm::dot(glm::vec3(p), center) + p.w) / len < -radius) return false;
  }
  return true;
}

// Turns an index into a fixed number from 0 to 1, so a particle gets the same values in every
// frame without storing them. The unsigned arithmetic wraps on purpose; Hash(0) is 1376312589 /
// 2147483648, about 0.641.
float Hash(unsigned n) {
  n = (n << 13U) ^ n;
  n = n * (n * n * 15731U + 789221U) + 1376312589U;
  return static_cast<float>(n & 0x7fffffffU) / static_cast<float>(0x7fffffff);
}

}  // namespace

GlRenderer::~GlRenderer() {
  if (particleVbo_) glDeleteBuffers(1, &particleVbo_);
  if (particleVao_) glDeleteVertexArrays(1, &particleVao_);
  for (auto& [key, t] : targets_) {
    glDeleteFramebuffers(1, &t.fbo);
    glDeleteTextures(1, &t.color);
    glDeleteRenderbuffers(1, &t.depth);
  }
}

bool GlRenderer::Init(std::string& error) {
  // GLSL wants the version line before everything else, so kFragment leaves it out and each
  // variant puts it in front, followed by the LAMPS define where wanted.
  const std::string plain = std::string("#version 330 core\n") + kFragment;
  const std::string lamps = std::string("#version 330 core\n#define LAMPS\n") + kFragment;
  if (!shader_.Build(kVertex, plain.c_str(), error)) return false;
  if (!lampShader_.Build(kVertex, lamps.c_str(), error)) return false;
  meshes_.Build();
  glGenVertexArrays(1, &particleVao_);
  glGenBuffers(1, &particleVbo_);
  // The vertex array remembers the layout and the buffer, while DrawParticles fills in the data
  // for each system. The locations match those of the meshes, so shader_ can draw both.
  glBindVertexArray(particleVao_);
  glBindBuffer(GL_ARRAY_BUFFER, particleVbo_);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(ParticleVertex), nullptr);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(ParticleVertex),
                        reinterpret_cast<const void*>(sizeof(glm::vec3)));
  glBindVertexArray(0);
  return true;
}

// Targets refer weakly to their render textures and so do not keep them alive; this sweep frees
// the GL objects of those that have gone. Erasing returns the next entry, which keeps the loop
// valid.
void GlRenderer::BeginFrame() {
  for (auto it = targets_.begin(); it != targets_.end();) {
    if (it->second.texture.expired()) {
      glDeleteFramebuffers(1, &it->second.fbo);
      glDeleteTextures(1, &it->second.color);
      glDeleteRenderbuffers(1, &it->second.depth);
      it = targets_.erase(it);
    } else {
      ++it;
    }
  }
}

// Gives 0 until a camera has rendered into the texture, which is the answer
// GlCanvasPainter::textureOf expects for a texture without a picture. The address serves only as a
// key.
unsigned GlRenderer::ColorTextureOf(const RenderTexture& texture) const {
  const auto it = targets_.find(&texture);
  return it == targets_.end() ? 0U : it->second.color;
}

// Only looks up; making a missing target is left to BindTarget, so ReadPixels can tell that
// nothing has been drawn yet.
GlRenderer::Target* GlRenderer::TargetFor(RenderTexture* texture) {
  auto it = targets_.find(texture);
  return it == targets_.end() ? nullptr : &it->second;
}

// Makes the texture, or the screen when it is null, the place that drawing goes to, and returns
// its size in pixels. A render texture gets its colour texture, depth buffer and framebuffer the
// first time it comes here.
glm::ivec2 GlRenderer::BindTarget(const std::shared_ptr<RenderTexture>& texture) {
  if (!texture) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    const MediaContext& media = MediaContext::Current();
    return {media.screenWidth, media.screenHeight};
  }
  Target* t = TargetFor(texture.get());
  if (!t) {
    Target made;
    made.texture = texture;
    glGenTextures(1, &made.color);
    glBindTexture(GL_TEXTURE_2D, made.color);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture->width(), texture->height(), 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // The default minifying filter expects mipmaps. Only level 0 exists here, so without this line
    // the texture would be incomplete and could not be sampled properly.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // Depth is needed for the depth test but is not sampled later, so a renderbuffer is enough.
    glGenRenderbuffers(1, &made.depth);
    glBindRenderbuffer(GL_RENDERBUFFER, made.depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, texture->width(), texture->height());
    glGenFramebuffers(1, &made.fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, made.fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, made.color, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, made.depth);
    // The map's copy now holds the GL names; BeginFrame or the destructor deletes them.
    t = &targets_.emplace(texture.get(), made).first->second;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, t->fbo);
  return {texture->width(), texture->height()};
}

void GlRenderer::RenderCamera(Camera& camera) {
  // Counts the meshes drawn for this camera, particles left out. It is reset before the early
  // returns, so a camera that draws nothing reports 0.
  drawn_ = 0;
  if (!shader_.valid()) return;
  BindTarget(camera.targetTexture);
  const PixelRect r = camera.pixelRect();
  if (r.width < 1.f || r.height < 1.f) return;
  glViewport(static_cast<GLint>(r.x), static_cast<GLint>(r.y), static_cast<GLsizei>(r.width),
             static_cast<GLsizei>(r.height));
  // glClear ignores the viewport but obeys the scissor box. Without it, a camera that covers part
  // of the screen would wipe what other cameras drew beside it.
  glEnable(GL_SCISSOR_TEST);
  glScissor(static_cast<GLint>(r.x), static_cast<GLint>(r.y), static_cast<GLsizei>(r.width),
            static_cast<GLsizei>(r.height));

  const MediaContext& media = MediaContext::Current();
  const RenderSettings& settings = media.renderSettings;
  // Clearing depth has no effect while depth writes are off, so they are switched on first.
  glDepthMask(GL_TRUE);
  // The sky is one flat colour here, cleared like a solid background. A flag that matches neither
  // branch clears nothing and draws over what is there.
  if (camera.clearFlags == CameraClearFlags::Skybox || camera.clearFlags == CameraClearFlags::SolidColor) {
    const glm::vec4 c = camera.clearFlags == CameraClearFlags::Skybox ? settings.skyColor : camera.backgroundColor;
    glClearColor(c.r, c.g, c.b, 1.f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  } else if (camera.clearFlags == CameraClearFlags::Depth) {
    glClear(GL_DEPTH_BUFFER_BIT);
  }

  // The game's world looks along +Z with +X to the right; GL looks along -Z.
  const Transform& eye = camera.transform();
  // Built from position and rotation alone, so a scaled camera object does not stretch the view.
  const glm::mat4 cameraWorld = glm::translate(glm::mat4(1.f), eye.position()) * glm::mat4_cast(eye.rotation());
  // The scale by -1 turns the game's forward into GL's: a point 5 units ahead of the camera has z
  // = 5 before it and z = -5 after it.
  const glm::mat4 view = glm::scale(glm::mat4(1.f), glm::vec3(1.f, 1.f, -1.f)) * glm::inverse(cameraWorld);
  // The projections divide by the distance between the planes, and perspective also needs a near
  // plane above 0. Near 0 with far 0 becomes 0.01 and 0.02.
  const float nearPlane = std::max(0.01f, camera.nearClipPlane);
  const float farPlane = std::max(nearPlane + 0.01f, camera.farClipPlane);
  glm::mat4 projection;
  if (camera.orthographic) {
    // The orthographic size is half the height seen: size 5 with aspect 1.6 shows 10 units in
    // height and 16 in width.
    const float h = std::max(1e-3f, camera.orthographicSize), w = h * camera.aspect();
    projection = glm::ortho(-w, w, -h, h, nearPlane, farPlane);
  } else {
    projection = glm::perspective(glm::radians(std::clamp(camera.fieldOfView, 1.f, 179.f)), camera.aspect(),
                                  nearPlane, farPlane);
  }
  const glm::mat4 viewProjection = projection * view;

  // These values stand when no directional light is enabled; otherwise the first one found
  // replaces them and the rest are ignored.
  glm::vec3 toLight = glm::normalize(glm::vec3(0.35f, 0.85f, -0.4f));
  glm::vec3 lightColor(0.85f);
  for (Light* light : FindObjectsOfType<Light>()) {
    if (!light->enabled() || light->type != LightType::Directional) continue;
    // The light shines along its forward axis, while the shader wants the way back from the
    // surface to the light.
    toLight = -glm::normalize(light->transform().forward());
    lightColor = glm::vec3(light->color) * light->intensity;
    break;
  }

  // The nearest few point and spot lights in range of what this camera sees.
  struct Local {
    glm::vec4 positionRange, directionCos;
    glm::vec3 color;
    float distance;
  };
  std::vector<Local> locals;
  for (Light* light : FindObjectsOfType<Light>()) {
    // The shader divides by the range, so a lamp with range 0 must not get through.
    if (!light->enabled() || light->type == LightType::Directional || light->range <= 0.f) continue;
    const glm::vec3 at = light->transform().position();
    const float far = glm::length(at - eye.position());
    // Only distance counts, not direction, so lamps behind the camera stay in and compete for the
    // four places. With range 10 and a far plane at 100, a lamp 111 units away is dropped.
    if (far > light->range + farPlane) continue;
    // spotAngle is the full cone, so half of it is used: 60 degrees gives cos 30 = 0.866. The
    // shader then fades from 0 at that edge to full at 0.866 + 0.35 * 0.134 = 0.913, about 24
    // degrees off the axis. No cosine can be -3, which marks a point light.
    const float cosHalf = light->type == LightType::Spot
                              ? std::cos(glm::radians(std::clamp(light->spotAngle, 1.f, 179.f) * 0.5f))
                              : -3.f;
    locals.push_back({glm::vec4(at, light->range), glm::vec4(light->transform().forward(), cosHalf),
                      glm::vec3(light->color) * light->intensity, far});
  }
  std::sort(locals.begin(), locals.end(), [](const Local& a, const Local& b) { return a.distance < b.distance; });
  // Lamps show only when the sky is dark (night, storm); in daylight their
  // light would not be seen, and shading it per pixel is the dearest thing drawn.
  const glm::vec3 daylight = lightColor + glm::vec3(settings.ambientLight) * settings.ambientIntensity;
  // The brightest channel decides: sun 0.3 plus ambient 0.4 gives 0.7 and the lamps show. The
  // fallback sun of 0.85 is over the limit before any ambient light is added.
  const bool dark = std::max({daylight.r, daylight.g, daylight.b}) < kLampsShowBelow;
  const int localCount = dark ? static_cast<int>(std::min<std::size_t>(locals.size(), kMaxLocalLights)) : 0;

  // Uniform values belong to a program, so whichever programs draw in this pass each need the full
  // set.
  auto frameUniforms = [&](const GlShader& program) {
    program.Use();
    program.Set("uViewProjection", viewProjection);
    program.Set("uToLight", toLight);
    program.Set("uLightColor", lightColor);
    program.Set("uAmbient", glm::vec3(settings.ambientLight) * settings.ambientIntensity);
    program.Set("uCameraPosition", eye.position());
    // Shifted by one to leave 0 for no fog. In the shader 1 is linear, 2 exponential, and higher
    // values exponential squared.
    program.Set("uFogMode", settings.fog ? static_cast<int>(settings.fogMode) + 1 : 0);
    program.Set("uFogColor", glm::vec3(settings.fogColor));
    program.Set("uFog", glm::vec3(settings.fogStartDistance, settings.fogEndDistance, settings.fogDensity));
    program.Set("uUnlit", 0);
  };
  if (localCount > 0) {
    frameUniforms(lampShader_);
    lampShader_.Set("uLightCount", localCount);
    for (std::size_t i = 0; i < static_cast<std::size_t>(localCount); ++i) {
      lampShader_.Set(kLampUniforms[i].positionRange, locals[i].positionRange);
      lampShader_.Set(kLampUniforms[i].directionCos, locals[i].directionCos);
      lampShader_.Set(kLampUniforms[i].color, locals[i].color);
    }
  }
  // Comes after the lamp program so that shader_ is the one in use when drawing starts, as the
  // draw lambda assumes.
  frameUniforms(shader_);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  // Outward faces are counter-clockwise by their normals, but the flipped Z in the view turns them
  // clockwise on screen, which GL takes for the back by default. Culling would drop them, and
  // planes and quads should show from both sides anyway.
  glDisable(GL_CULL_FACE);
  glDisable(GL_BLEND);

  struct Item {
    const MeshRenderer* renderer;
    glm::vec4 color;
    float distance;
    bool unlit;
    bool lamps;
  };
  std::vector<Item> opaque, transparent;
  for (MeshRenderer* mr : FindObjectsOfType<MeshRenderer>()) {
    if (!mr->enabled() || mr->mesh == PrimitiveMesh::None) continue;
    if (mr->shadowCastingMode == ShadowCastingMode::ShadowsOnly) continue;
    const int layer = mr->gameObject().layer;
    if (!camera.RendersLayer(layer)) continue;
    const MeshRenderer::Bounds b = mr->bounds();
    if (!camera.IsWithinCullDistance(b.center, layer)) continue;
    // The sphere's radius is the length of the extents, so extents of 0.5 on each axis give 0.866.
    if (!InFrustum(viewProjection, b.center, glm::length(b.extents()))) continue;
    const std::shared_ptr<Material> m = mr->sharedMaterial();
    // A renderer without a material is drawn in opaque white.
    const glm::vec4 color = m ? m->color : glm::vec4(1.f);
    if (color.a <= 0.004f) continue;
    // Lamps shine on what is within their reach; elsewhere the shader skips them.
    bool nearLamp = false;
    for (int i = 0; i < localCount && !nearLamp; ++i) {
      const glm::vec4& lamp = locals[static_cast<std::size_t>(i)].positionRange;
      // The mesh counts as lit when its bounding sphere overlaps the lamp's range: with range 10
      // and radius 0.866, its centre must be closer than 10.866.
      nearLamp = glm::length(glm::vec3(lamp) - b.center) < lamp.w + glm::length(b.extents());
    }
    const Item item{mr, color, glm::length(b.center - eye.position()), m && m->shaderName == "Unlit", nearLamp};
    (color.a < 0.999f ? transparent : opaque).push_back(item);
  }
  // Opaque near to far, so the depth test throws away what is hidden before it
  // is shaded (most of a software renderer's time goes on shading); blended far to near.
  std::sort(opaque.begin(), opaque.end(), [](const Item& a, const Item& b) { return a.distance < b.distance; });
  std::sort(transparent.begin(), transparent.end(), [](const Item& a, const Item& b) { return a.distance > b.distance; });

  // The program in use and the unlit switch each program holds.
  const GlShader* program = &shader_;
  // Both start false because frameUniforms has just set uUnlit to 0. The switch is then sent only
  // when it changes, and each program needs its own record because switching programs does not
  // carry the value over.
  bool unlitPlain = false, unlitLamps = false;
  auto draw = [&](const Item& item) {
    const bool lamps = item.lamps && localCount > 0 && !item.unlit;
    const GlShader& wanted = lamps ? lampShader_ : shader_;
    // The switch has to come before the Set calls below, so that they reach the program that draws
    // this item.
    if (&wanted != program) {
      program = &wanted;
      wanted.Use();
    }
    bool& unlit = lamps ? unlitLamps : unlitPlain;
    if (item.unlit != unlit) {
      unlit = item.unlit;
      wanted.Set("uUnlit", unlit ? 1 : 0);
    }
    const glm::mat4 model = item.renderer->transform().localToWorldMatrix();
    wanted.Set("uModel", model);
    // The inverse transpose keeps normals at right angles to their faces under uneven scale: a
    // model stretched by 2 along x has the x of its normals halved, not doubled.
    wanted.Set("uNormalMatrix", glm::mat3(glm::transpose(glm::inverse(model))));
    wanted.Set("uColor", item.color);
    meshes_.Draw(item.renderer->mesh);
    ++drawn_;
  };
  for (const Item& item : opaque) draw(item);
  if (!transparent.empty()) {
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Blended surfaces are still hidden by opaque ones in front, but they write no depth, so they
    // do not cut out what is blended after them.
    glDepthMask(GL_FALSE);
    for (const Item& item : transparent) draw(item);
  }
  // DrawParticles sets uniforms on shader_ without selecting it, so it must be in use again here,
  // and before uUnlit is put back.
  if (program != &shader_) shader_.Use();
  if (unlitPlain) shader_.Set("uUnlit", 0);
  DrawParticles(camera, viewProjection);
  // Undoes the state for whoever draws next; a scissor box left on would clip later drawing and
  // clears to this camera's rect.
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glDisable(GL_SCISSOR_TEST);
  glBindVertexArray(0);
}

// Runs after the meshes, whose depth hides particles behind them. It uses the camera and fog
// uniforms that RenderCamera has already set on shader_, and leaves blending and the depth mask
// for RenderCamera to restore.
void GlRenderer::DrawParticles(const Camera& camera, const glm::mat4& viewProjection) {
  // The engine keeps particles as a count and an age; where each one is we
  // make up from its index and the system's clock, so a steady system looks
  // steady and still moves. Each system is one draw of camera-facing quads.
  const Transform& eye = camera.transform();
  const glm::vec3 eyeAt = eye.position();
  const glm::vec3 camRight = eye.right(), camUp = eye.up();
  bool started = false;
  for (ParticleSystem* ps : FindObjectsOfType<ParticleSystem>()) {
    if (!ps->enabled() || ps->particleCount() == 0) continue;
    const int layer = ps->gameObject().layer;
    const glm::vec3 origin = ps->transform().position();
    if (!camera.RendersLayer(layer) || !camera.IsWithinCullDistance(origin, layer)) continue;
    // The clock is divided by this below, so a lifetime of 0 is raised to 0.05 seconds.
    const float life = std::max(0.05f, ps->main.startLifetime);
    const float travel = ps->main.startSpeed * life;
    const bool box = ps->shape.shapeType == ParticleSystem::ShapeType::Box;
    // Half the box's diagonal, plus the longest flight, plus 1 unit to spare. A box of (10, 0, 10)
    // with speed 5 and life 2 reaches 7.07 + 10 + 1 = 18.07.
    const float reach = (box ? glm::length(ps->shape.scale) * 0.5f : 0.f) + std::fabs(travel) + 1.f;
    if (!InFrustum(viewProjection, origin, reach)) continue;
    // Set once, at the first system in view. The corners are computed in world space, so the model
    // matrix is the identity, and unlit skips the lighting but not the fog.
    if (!started) {
      glEnable(GL_BLEND);
      glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
      glDepthMask(GL_FALSE);
      shader_.Set("uUnlit", 1);
      shader_.Set("uModel", glm::mat4(1.f));
      shader_.Set("uNormalMatrix", glm::mat3(1.f));
      started = true;
    }
    const glm::mat3 basis = glm::mat3_cast(ps->transform().rotation());
    const glm::vec3 forward = basis * glm::vec3(0.f, 0.f, 1.f);
    const int count = std::min(ps->particleCount(), 1500);
    const float size = std::max(0.02f, ps->main.startSize);
    const bool stretch = ps->renderer.renderMode == ParticleSystem::RenderMode::Stretch;
    // The tangent is how far a particle strays sideways per unit forward, 0.466 at 25 degrees. It
    // grows without limit towards 90, hence the cap at 80.
    const float coneSpread = std::tan(glm::radians(std::clamp(ps->shape.angle, 0.f, 80.f)));
    const float clock = ps->time();
    // Seeding from the instance id keeps systems with equal settings from moving alike.
    const unsigned seed = static_cast<unsigned>(ps->GetInstanceID()) * 7919U;
    particleVertices_.clear();
    for (int i = 0; i < count; ++i) {
      // Each particle owns five hash inputs, n to n + 4, so its values do not overlap its
      // neighbour's: particle 3 uses seed + 15 to seed + 19.
      const unsigned n = seed + static_cast<unsigned>(i) * 5U;
      // The hash staggers the births and the clock moves all of them on. With hash 0.25, clock 3
      // and life 2, 0.25 + 1.5 = 1.75 wraps to 0.75, an age of 1.5 seconds; after a full life the
      // particle starts again on the same path.
      const float phase = std::fmod(Hash(n) + clock / life, 1.f);
      const float age = phase * life;
      glm::vec3 p, direction;
      if (box) {
        const glm::vec3 local{(Hash(n + 1) - 0.5f) * ps->shape.scale.x, (Hash(n + 2) - 0.5f) * ps->shape.scale.y,
                              (Hash(n + 3) - 0.5f) * ps->shape.scale.z};
        direction = forward;
        p = origin + basis * local + direction * (ps->main.startSpeed * age);
        // A slow fall drifts sideways (snow).
        if (std::fabs(ps->main.startSpeed) < 4.f) p += camRight * (0.4f * std::sin(age * 2.f + Hash(n + 4) * 6.28f));
      } else {
        // A random turn around the axis and a random lean up to the cone's edge. Normalizing
        // afterwards gives each particle the same speed whatever its lean.
        const float angle = Hash(n + 1) * 6.2831853f, radial = Hash(n + 2) * coneSpread;
        direction = glm::normalize(basis * glm::vec3(std::cos(angle) * radial, std::sin(angle) * radial, 1.f));
        p = origin + direction * (ps->main.startSpeed * age);
      }
      glm::vec3 a, b;
      if (stretch) {
        const glm::vec3 along = direction * (size * ps->renderer.lengthScale * 0.5f);
        // At right angles to both the flight and the line from the eye, so the streak turns its
        // broad side to the camera.
        glm::vec3 side = glm::cross(direction, p - eyeAt);
        const float len = glm::length(side);
        // A particle flying straight at or away from the eye gives a cross product near 0, which
        // cannot be normalized; the camera's right stands in.
        side = len > 1e-4f ? side / len * (size * 0.5f) : camRight * (size * 0.5f);
        a = along;
        b = side;
      } else {
        a = camUp * (size * 0.5f);
        b = camRight * (size * 0.5f);
      }
      const glm::vec3 corners[4] = {p - a - b, p - a + b, p + a + b, p + a - b};
      // Two triangles share the corners 0 and 2. The normal is only filler, since unlit drawing
      // ignores the light worked out from it.
      for (int k : {0, 1, 2, 0, 2, 3}) particleVertices_.push_back({corners[k], glm::vec3(0.f, 1.f, 0.f)});
    }
    glm::vec4 color = ps->main.startColor;
    color.a *= 0.85f;
    shader_.Set("uColor", color);
    glBindVertexArray(particleVao_);
    glBindBuffer(GL_ARRAY_BUFFER, particleVbo_);
    // Allocates new storage for each system, so the data of an earlier draw that GL may still be
    // reading is not overwritten.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(particleVertices_.size() * sizeof(ParticleVertex)),
                 particleVertices_.data(), GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(particleVertices_.size()));
  }
  if (started) shader_.Set("uUnlit", 0);
}

// Copies a rect of the screen, or of a render texture when source is set, into target with its
// corner at (x, y). Returns false for a render texture no camera has drawn to, or for an empty
// rect. It does not call Apply, which GlCanvasPainter goes by when it uploads pictures again.
bool GlRenderer::ReadPixels(RenderTexture* source, const PixelRect& rect, Texture2D& target, int x, int y) {
  if (source) {
    Target* t = TargetFor(source);
    if (!t) return false;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, t->fbo);
  } else {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    // The back buffer holds the frame being drawn, so this must run before the buffers are
    // swapped.
    glReadBuffer(GL_BACK);
  }
  const int w = static_cast<int>(rect.width), h = static_cast<int>(rect.height);
  if (w <= 0 || h <= 0) return false;
  std::vector<glm::u8vec4> pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
  // Rows arrive without padding, which is what the size of the vector assumes.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(static_cast<GLint>(rect.x), static_cast<GLint>(rect.y), w, h, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  // GL delivers the bottom row first, and row j goes to y + j without a flip. For a rect 4 wide
  // and 2 high copied to x = 10, y = 0, index 1 * 4 + 3 = 7 lands on (13, 1).
  for (int j = 0; j < h; ++j)
    for (int i = 0; i < w; ++i)
      target.SetPixel(x + i, y + j, pixels[static_cast<std::size_t>(j) * static_cast<std::size_t>(w) + static_cast<std::size_t>(i)]);
  return true;
}

}  // namespace engine
