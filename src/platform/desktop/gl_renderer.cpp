#include "platform/desktop/gl_renderer.h"

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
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
#include <cstddef>
#include <limits>
#include <string>
#include <vector>

namespace engine {

namespace {

// Faces are flat, so the sun and the sky light are the same over a face and
// are worked out per vertex; only the lamps and the fog, which change across
// a face, are per pixel. A software renderer spends its frame on pixels.
// Two-sided: a face seen from behind is lit as its front would be.
//
// Texture coordinates: each face runs 0..1; a material that repeats its
// texture by the metre scales them by the face's extent (aSpanU, aSpanV, per
// object axis) times the object's scale along each axis (uAxisScale), over
// the metres per repeat (uTile). Vertices are shaded on one thread in a
// software renderer, so the vertex shader stays lean.
const char* kVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUV;
layout(location = 3) in vec3 aSpanU;
layout(location = 4) in vec3 aSpanV;
uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform mat3 uNormalMatrix;
uniform vec3 uToLight;
uniform vec3 uLightColor;
uniform vec3 uToLight2;
uniform vec3 uLightColor2;
uniform vec3 uAmbient;
uniform vec3 uCameraPosition;
uniform vec2 uTile;
uniform vec3 uAxisScale;
uniform vec4 uUvTransform;  // scale xy, offset zw
uniform int uSidesOnly;
uniform int uUnlit;  // keeps its colour: full light, no lamps, no glow
uniform float uGloss;  // 0 matt to 1 polished: the sky it mirrors lifts its shaded sides
out vec3 vWorld;
out vec3 vNormal;
out vec3 vLight;
#ifdef TEXTURED
out vec3 vUV;  // z: 1 where the texture shows, 0 on a plain roof
#endif
void main() {
  vec4 world = uModel * vec4(aPosition, 1.0);
  vWorld = world.xyz;
  vec3 n = normalize(uNormalMatrix * aNormal);
  if (dot(n, uCameraPosition - world.xyz) < 0.0) n = -n;
  vNormal = n;
  float diffuse = max(dot(n, uToLight), 0.0);
  float diffuse2 = max(dot(n, uToLight2), 0.0);
  // A little sky light from above keeps the shaded sides apart.
  float sky = 0.5 + 0.5 * n.y;
  // A glossy surface mirrors the sky, the more the flatter it is seen.
  float grazing = 1.0 - max(dot(n, normalize(uCameraPosition - world.xyz)), 0.0);
  vec3 sheen = uAmbient * (uGloss * (0.5 + 0.7 * grazing * grazing));
  vLight = uUnlit != 0 ? vec3(1.0)
                       : uAmbient * (0.75 + 0.35 * sky) + sheen + uLightColor * diffuse + uLightColor2 * diffuse2;
#ifdef TEXTURED
  vec2 repeats = vec2(uTile.x > 0.0 ? dot(aSpanU, uAxisScale) / uTile.x : 1.0,
                      uTile.y > 0.0 ? dot(aSpanV, uAxisScale) / uTile.y : 1.0);
  vUV.xy = aUV * repeats * uUvTransform.xy + uUvTransform.zw;
  vUV.z = (uSidesOnly != 0 && abs(aNormal.y) > 0.7) ? 0.0 : 1.0;
#endif
  gl_Position = uViewProjection * world;
}
)";

// Built four times for each kind of fog (FOG: 0 none, 1 linear, 2
// exponential, 3 squared): with LAMPS defined for what point and spot lights
// reach, and with TEXTURED for what wears a texture. A software renderer runs
// every side of a branch for every pixel, even on a uniform, so what a
// surface does not need is left out of its program rather than skipped.
const char* kFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec3 vLight;
#ifdef TEXTURED
in vec3 vUV;
uniform sampler2D uTexture;
#endif
uniform vec4 uColor;
uniform vec3 uEmission;
uniform vec3 uCameraPosition;
uniform vec3 uFogColor;
uniform vec3 uFog;  // start, end, density
// Point and spot lights: position and range, direction and cosine of the
// cone's half angle (-3 for a point light), colour times intensity.
const int kMaxLights = 8;
uniform int uLightCount;
uniform vec4 uLightPosRange[kMaxLights];
uniform vec4 uLightDirCos[kMaxLights];
uniform vec3 uLocalColor[kMaxLights];
out vec4 fragColor;
void main() {
  vec4 base = uColor;
#ifdef TEXTURED
  base *= mix(vec4(1.0), texture(uTexture, vUV.xy), vUV.z);
#endif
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
  vec3 lit = base.rgb * light + uEmission;
  vec3 v = uCameraPosition - vWorld;
#if FOG == 3
  // The squared falloff needs no square root: (density d)^2 = density^2 |v|^2.
  float f = exp(-uFog.z * uFog.z * dot(v, v));
#elif FOG == 2
  float f = exp(-uFog.z * length(v));
#elif FOG == 1
  float f = clamp((uFog.y - length(v)) / max(uFog.y - uFog.x, 0.001), 0.0, 1.0);
#else
  float f = 1.0;
#endif
  fragColor = vec4(mix(uFogColor, lit, f), base.a);
}
)";

// Up to eight lamps per surface: at night the bus's own lamps alone are five.
constexpr std::size_t kMaxLocalLights = 8;
// Lamps considered for one camera: the nearest to where it looks.
constexpr std::size_t kLampCandidates = 16;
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
    {"uLightPosRange[4]", "uLightDirCos[4]", "uLocalColor[4]"},
    {"uLightPosRange[5]", "uLightDirCos[5]", "uLocalColor[5]"},
    {"uLightPosRange[6]", "uLightDirCos[6]", "uLocalColor[6]"},
    {"uLightPosRange[7]", "uLightDirCos[7]", "uLocalColor[7]"},
};
// Brightest channel of sun plus ambient light under which lamps light the scene.
constexpr float kLampsShowBelow = 0.8f;
// Glowing surfaces ("_EmissionColor") shine by this much less daylight:
// fully at night, hardly at noon.
constexpr float kGlowFadesAt = 1.2f;
constexpr int kParticleDotSize = 32;
constexpr float kParticleNearest = 1.5f;  // m from the camera

// How far the fog lets anything show: past it a surface would be drawn in
// the fog's own colour to the last bit, so it is not drawn at all.
float FogHidesBeyond(const RenderSettings& settings) {
  constexpr float kLastBit = 5.545f;  // ln 256: the fog leaves less than 1/256 of the surface
  if (!settings.fog) return std::numeric_limits<float>::infinity();
  switch (settings.fogMode) {
    case FogMode::Linear:
      return settings.fogEndDistance > 0.f ? settings.fogEndDistance : std::numeric_limits<float>::infinity();
    case FogMode::Exponential:
      return settings.fogDensity > 0.f ? kLastBit / settings.fogDensity : std::numeric_limits<float>::infinity();
    case FogMode::ExponentialSquared:
      return settings.fogDensity > 0.f ? std::sqrt(kLastBit) / settings.fogDensity
                                       : std::numeric_limits<float>::infinity();
  }
  return std::numeric_limits<float>::infinity();
}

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

// One pass over an active subtree, sorting what the renderer draws by kind.
template <class Lists>
void Gather(const GameObject& object, Lists& out) {
  if (!object.activeSelf()) return;
  for (const auto& c : object.components()) {
    Component* component = c.get();
    if (component->IsPendingDestroy()) continue;
    if (auto* mesh = dynamic_cast<MeshRenderer*>(component)) out.meshes.push_back(mesh);
    else if (auto* light = dynamic_cast<Light*>(component)) out.lights.push_back(light);
    else if (auto* particles = dynamic_cast<ParticleSystem*>(component)) out.particles.push_back(particles);
  }
  for (const auto& child : object.children()) Gather(*child, out);
}

// A white disc fading to clear at its rim.
unsigned MakeDotTexture() {
  std::vector<glm::u8vec4> pixels(static_cast<std::size_t>(kParticleDotSize * kParticleDotSize));
  const float c = static_cast<float>(kParticleDotSize) * 0.5f;
  for (int y = 0; y < kParticleDotSize; ++y)
    for (int x = 0; x < kParticleDotSize; ++x) {
      const float d = glm::length(glm::vec2(static_cast<float>(x) + 0.5f - c, static_cast<float>(y) + 0.5f - c)) / c;
      const float a = std::clamp((1.f - d) * 2.5f, 0.f, 1.f);
      pixels[static_cast<std::size_t>(y * kParticleDotSize + x)] = {255, 255, 255, static_cast<unsigned char>(a * 255.f)};
    }
  unsigned id = 0;
  glGenTextures(1, &id);
  glBindTexture(GL_TEXTURE_2D, id);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kParticleDotSize, kParticleDotSize, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glBindTexture(GL_TEXTURE_2D, 0);
  return id;
}

}  // namespace

GlRenderer::~GlRenderer() {
  if (particleVbo_) glDeleteBuffers(1, &particleVbo_);
  if (particleVao_) glDeleteVertexArrays(1, &particleVao_);
  if (dotTexture_) glDeleteTextures(1, &dotTexture_);
  for (auto& [key, t] : targets_) {
    glDeleteFramebuffers(1, &t.fbo);
    glDeleteTextures(1, &t.color);
    glDeleteRenderbuffers(1, &t.depth);
  }
}

bool GlRenderer::BuildProgram(int fog, int variant, std::string& error) {
  std::string defines = "#version 330 core\n#define FOG " + std::to_string(fog) + "\n";
  if (variant & kLampsBit) defines += "#define LAMPS\n";
  if (variant & kTexturedBit) defines += "#define TEXTURED\n";
  const std::string vertex = defines + kVertex, fragment = defines + kFragment;
  GlShader& program = programs_[fog][variant];
  if (!program.Build(vertex.c_str(), fragment.c_str(), error)) return false;
  if (variant & kTexturedBit) {
    program.Use();
    program.Set("uTexture", 0);
  }
  return true;
}

const GlShader& GlRenderer::Program(int variant) {
  GlShader& program = programs_[fog_][variant];
  if (program.valid() || fog_ == 0) return program;
  // A fog's programs are built the first time a camera draws in it.
  if (!programFailed_[fog_][variant]) {
    std::string error;
    if (!BuildProgram(fog_, variant, error)) {
      programFailed_[fog_][variant] = true;
      Log::Error("renderer: the program for fog " + std::to_string(fog_) + " did not build (" + error +
                 "); drawn without fog");
    }
  }
  return program.valid() ? program : programs_[0][variant];
}

bool GlRenderer::Init(const std::string& textureFolder, std::string& error) {
  // The programs without fog now, which also proves the shaders build; the
  // fogged ones when a scene first asks for them.
  for (int variant = 0; variant < kProgramCount; ++variant)
    if (!BuildProgram(0, variant, error)) return false;
  textures_.SetFolder(textureFolder);
  meshes_.Build();
  dotTexture_ = MakeDotTexture();
  glGenVertexArrays(1, &particleVao_);
  glGenBuffers(1, &particleVbo_);
  glBindVertexArray(particleVao_);
  glBindBuffer(GL_ARRAY_BUFFER, particleVbo_);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(ParticleVertex), nullptr);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(ParticleVertex),
                        reinterpret_cast<const void*>(offsetof(ParticleVertex, normal)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(ParticleVertex),
                        reinterpret_cast<const void*>(offsetof(ParticleVertex, uv)));
  glBindVertexArray(0);
  return true;
}

void GlRenderer::BeginFrame() {
  scene_.valid = false;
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

void GlRenderer::GatherScene() {
  Engine* engine = Engine::Current();
  const std::uint64_t frame = Time::frameCount();
  const std::uint64_t version = engine ? engine->componentsVersion() : 0;
  if (scene_.valid && scene_.frame == frame && scene_.componentsVersion == version) return;
  scene_.meshes.clear();
  scene_.lights.clear();
  scene_.particles.clear();
  if (engine)
    for (Scene* s : engine->scenes.AllScenes())
      for (const auto& root : s->rootObjects()) Gather(*root, scene_);
  scene_.frame = frame;
  scene_.componentsVersion = version;
  scene_.valid = true;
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
  drawn_ = 0;
  if (!programs_[0][0].valid()) return;
  BindTarget(camera.targetTexture);
  const PixelRect r = camera.pixelRect();
  if (r.width < 1.f || r.height < 1.f) return;
  glViewport(static_cast<GLint>(r.x), static_cast<GLint>(r.y), static_cast<GLsizei>(r.width),
             static_cast<GLsizei>(r.height));
  glEnable(GL_SCISSOR_TEST);
  glScissor(static_cast<GLint>(r.x), static_cast<GLint>(r.y), static_cast<GLsizei>(r.width),
            static_cast<GLsizei>(r.height));

  const MediaContext& media = MediaContext::Current();
  const RenderSettings& settings = media.renderSettings;
  glDepthMask(GL_TRUE);
  if (camera.clearFlags == CameraClearFlags::Skybox || camera.clearFlags == CameraClearFlags::SolidColor) {
    const glm::vec4 c = camera.clearFlags == CameraClearFlags::Skybox ? settings.skyColor : camera.backgroundColor;
    glClearColor(c.r, c.g, c.b, 1.f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  } else if (camera.clearFlags == CameraClearFlags::Depth) {
    glClear(GL_DEPTH_BUFFER_BIT);
  }
  GatherScene();

  // The game's world looks along +Z with +X to the right; GL looks along -Z.
  const Transform& eye = camera.transform();
  const glm::mat4 cameraWorld = glm::translate(glm::mat4(1.f), eye.position()) * glm::mat4_cast(eye.rotation());
  const glm::mat4 view = glm::scale(glm::mat4(1.f), glm::vec3(1.f, 1.f, -1.f)) * glm::inverse(cameraWorld);
  const float nearPlane = std::max(0.01f, camera.nearClipPlane);
  const float farPlane = std::max(nearPlane + 0.01f, camera.farClipPlane);
  glm::mat4 projection;
  if (camera.orthographic) {
    const float h = std::max(1e-3f, camera.orthographicSize), w = h * camera.aspect();
    projection = glm::ortho(-w, w, -h, h, nearPlane, farPlane);
  } else {
    projection = glm::perspective(glm::radians(std::clamp(camera.fieldOfView, 1.f, 179.f)), camera.aspect(),
                                  nearPlane, farPlane);
  }
  const glm::mat4 viewProjection = projection * view;

  // The first directional light is the sun; the brightest other one (a
  // lightning flash) adds to it.
  glm::vec3 toLight = glm::normalize(glm::vec3(0.35f, 0.85f, -0.4f));
  glm::vec3 lightColor(0.85f);
  glm::vec3 toLight2(0.f, 1.f, 0.f), lightColor2(0.f);
  bool sunFound = false;
  for (Light* light : scene_.lights) {
    if (!light->isActiveAndEnabled() || light->type != LightType::Directional) continue;
    const glm::vec3 to = -glm::normalize(light->transform().forward());
    const glm::vec3 colour = glm::vec3(light->color) * light->intensity;
    if (!sunFound) {
      toLight = to;
      lightColor = colour;
      sunFound = true;
    } else if (glm::length(colour) > glm::length(lightColor2)) {
      toLight2 = to;
      lightColor2 = colour;
    }
  }

  // The lamps nearest to where the camera looks, of those whose light can reach what it sees.
  struct Local {
    glm::vec4 positionRange, directionCos;
    glm::vec3 color;
    float distance;
  };
  std::vector<Local> locals;
  const glm::vec3 focus = eye.position() + eye.forward() * 15.f;
  for (Light* light : scene_.lights) {
    if (!light->isActiveAndEnabled() || light->type == LightType::Directional || light->range <= 0.f) continue;
    const glm::vec3 at = light->transform().position();
    if (glm::length(at - eye.position()) > light->range + farPlane) continue;
    if (!InFrustum(viewProjection, at, light->range)) continue;
    const float cosHalf = light->type == LightType::Spot
                              ? std::cos(glm::radians(std::clamp(light->spotAngle, 1.f, 179.f) * 0.5f))
                              : -3.f;
    locals.push_back({glm::vec4(at, light->range), glm::vec4(light->transform().forward(), cosHalf),
                      glm::vec3(light->color) * light->intensity, glm::length(at - focus)});
  }
  std::sort(locals.begin(), locals.end(), [](const Local& a, const Local& b) { return a.distance < b.distance; });
  if (locals.size() > kLampCandidates) locals.resize(kLampCandidates);
  // Lamps show only when the sky is dark (night, storm); in daylight their
  // light would not be seen, and shading it per pixel is the dearest thing drawn.
  const glm::vec3 daylight = lightColor + lightColor2 + glm::vec3(settings.ambientLight) * settings.ambientIntensity;
  const float daylightLevel = std::max({daylight.r, daylight.g, daylight.b});
  const bool dark = daylightLevel < kLampsShowBelow;
  if (!dark) locals.clear();
  const float glow = std::clamp(kGlowFadesAt - daylightLevel, 0.f, 1.f);
  const float fogReach = FogHidesBeyond(settings);
  fog_ = settings.fog ? static_cast<int>(settings.fogMode) + 1 : 0;

  auto frameUniforms = [&](const GlShader& program) {
    program.Use();
    program.Set("uViewProjection", viewProjection);
    program.Set("uToLight", toLight);
    program.Set("uLightColor", lightColor);
    program.Set("uToLight2", toLight2);
    program.Set("uLightColor2", lightColor2);
    program.Set("uAmbient", glm::vec3(settings.ambientLight) * settings.ambientIntensity);
    program.Set("uCameraPosition", eye.position());
    program.Set("uFogColor", glm::vec3(settings.fogColor));
    program.Set("uFog", glm::vec3(settings.fogStartDistance, settings.fogEndDistance, settings.fogDensity));
    program.Set("uUnlit", 0);
  };
  for (int variant = 0; variant < kProgramCount; ++variant)
    if (!(variant & kLampsBit) || !locals.empty()) frameUniforms(Program(variant));
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDisable(GL_CULL_FACE);
  glDisable(GL_BLEND);
  glActiveTexture(GL_TEXTURE0);

  struct Item {
    const MeshRenderer* renderer;
    const Material* material;
    glm::vec4 color;
    float distance;
    unsigned texture;
    std::uint32_t lamps;  // bit i: candidate lamp i reaches it
  };
  std::vector<Item> opaque, transparent;
  for (MeshRenderer* mr : scene_.meshes) {
    if (!mr->isActiveAndEnabled() || mr->mesh == PrimitiveMesh::None) continue;
    if (mr->shadowCastingMode == ShadowCastingMode::ShadowsOnly) continue;
    const int layer = mr->gameObject().layer;
    if (!camera.RendersLayer(layer)) continue;
    const MeshRenderer::Bounds b = mr->bounds();
    if (!camera.IsWithinCullDistance(b.center, layer)) continue;
    const float radius = glm::length(b.extents());
    const float distance = glm::length(b.center - eye.position());
    if (distance - radius > fogReach) continue;
    if (!InFrustum(viewProjection, b.center, radius)) continue;
    const Material* m = mr->sharedMaterial().get();
    const glm::vec4 color = m ? m->color : glm::vec4(1.f);
    if (color.a <= 0.004f) continue;
    // Lamps shine on what is within their reach; elsewhere the shader skips them.
    std::uint32_t lamps = 0;
    for (std::size_t i = 0; i < locals.size(); ++i) {
      const glm::vec4& lamp = locals[i].positionRange;
      if (glm::length(glm::vec3(lamp) - b.center) < lamp.w + radius) lamps |= 1U << i;
    }
    const unsigned texture = m ? textures_.Get(m->mainTextureName) : 0U;
    const Item item{mr, m, color, distance, texture, lamps};
    (color.a < 0.999f ? transparent : opaque).push_back(item);
  }
  // Opaque near to far, so the depth test throws away what is hidden before it
  // is shaded (most of a software renderer's time goes on shading); blended far to near.
  std::sort(opaque.begin(), opaque.end(), [](const Item& a, const Item& b) { return a.distance < b.distance; });
  std::sort(transparent.begin(), transparent.end(), [](const Item& a, const Item& b) { return a.distance > b.distance; });

  // What each program was last given, so a run of alike items sets nothing twice.
  struct ProgramState {
    const Material* material = nullptr;
    bool any = false;
    std::uint32_t lamps = ~0U;
  };
  ProgramState states[kProgramCount];
  const GlShader* program = nullptr;
  unsigned boundTexture = 0;
  glBindTexture(GL_TEXTURE_2D, 0);
  auto draw = [&](const Item& item) {
    const bool unlit = item.material && item.material->shaderName == "Unlit";
    const bool lamps = item.lamps != 0 && !unlit;
    const int variant = (lamps ? kLampsBit : 0) | (item.texture != 0 ? kTexturedBit : 0);
    const GlShader& wanted = Program(variant);
    if (&wanted != program) {
      program = &wanted;
      wanted.Use();
    }
    ProgramState& state = states[variant];
    if (!state.any || state.material != item.material) {
      const Material* m = item.material;
      wanted.Set("uUnlit", unlit ? 1 : 0);
      wanted.Set("uTile", m ? m->mainTextureTileSize : glm::vec2(0.f));
      wanted.Set("uUvTransform", m ? glm::vec4(m->mainTextureScale, m->mainTextureOffset) : glm::vec4(1.f, 1.f, 0.f, 0.f));
      wanted.Set("uSidesOnly", m && m->mainTextureOnSidesOnly ? 1 : 0);
      wanted.Set("uGloss", m && !unlit ? std::clamp(m->GetFloat("_Glossiness"), 0.f, 1.f) : 0.f);
      const glm::vec3 emission =
          m && !unlit && m->HasProperty("_EmissionColor") ? glm::vec3(m->GetColor("_EmissionColor")) * glow
                                                          : glm::vec3(0.f);
      wanted.Set("uEmission", emission);
      state.material = m;
      state.any = true;
    }
    if (lamps && state.lamps != item.lamps) {
      // Up to eight of the lamps that reach it, nearest to the view first.
      int count = 0;
      for (std::size_t i = 0; i < locals.size() && count < static_cast<int>(kMaxLocalLights); ++i) {
        if (!(item.lamps & (1U << i))) continue;
        const auto slot = static_cast<std::size_t>(count++);
        wanted.Set(kLampUniforms[slot].positionRange, locals[i].positionRange);
        wanted.Set(kLampUniforms[slot].directionCos, locals[i].directionCos);
        wanted.Set(kLampUniforms[slot].color, locals[i].color);
      }
      wanted.Set("uLightCount", count);
      state.lamps = item.lamps;
    }
    if (item.texture != boundTexture) {
      glBindTexture(GL_TEXTURE_2D, item.texture);
      boundTexture = item.texture;
    }
    const glm::mat4 model = item.renderer->transform().localToWorldMatrix();
    wanted.Set("uModel", model);
    // A rotation times a scale: the inverse transpose is the matrix with each
    // axis divided by its squared length.
    const glm::vec3 axisScale(glm::length(glm::vec3(model[0])), glm::length(glm::vec3(model[1])),
                              glm::length(glm::vec3(model[2])));
    glm::mat3 normals(model);
    for (int axis = 0; axis < 3; ++axis)
      if (axisScale[axis] > 1e-12f) normals[axis] /= axisScale[axis] * axisScale[axis];
    wanted.Set("uNormalMatrix", normals);
    wanted.Set("uAxisScale", axisScale);
    wanted.Set("uColor", item.color);
    meshes_.Draw(item.renderer->mesh);
    ++drawn_;
  };
  for (const Item& item : opaque) draw(item);
  if (!transparent.empty()) {
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    for (const Item& item : transparent) draw(item);
  }
  DrawParticles(camera, viewProjection);
  glBindTexture(GL_TEXTURE_2D, 0);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glDisable(GL_SCISSOR_TEST);
  glBindVertexArray(0);
}

void GlRenderer::DrawParticles(const Camera& camera, const glm::mat4& viewProjection) {
  // The engine keeps particles as a count and an age; where each one is we
  // make up from its index and the system's clock, so a steady system looks
  // steady and still moves. A burst (a system that does not loop) moves out
  // together from its start and fades as it ages. Each system is one draw of
  // camera-facing round dots.
  const Transform& eye = camera.transform();
  const glm::vec3 eyeAt = eye.position();
  const glm::vec3 camRight = eye.right(), camUp = eye.up();
  bool started = false;
  for (ParticleSystem* ps : scene_.particles) {
    if (!ps->isActiveAndEnabled() || ps->particleCount() == 0) continue;
    const int layer = ps->gameObject().layer;
    const glm::vec3 origin = ps->transform().position();
    if (!camera.RendersLayer(layer) || !camera.IsWithinCullDistance(origin, layer)) continue;
    const float life = std::max(0.05f, ps->main.startLifetime);
    const float travel = ps->main.startSpeed * life;
    const bool box = ps->shape.shapeType == ParticleSystem::ShapeType::Box;
    const float reach = (box ? glm::length(ps->shape.scale) * 0.5f : 0.f) + std::fabs(travel) + 1.f;
    if (!InFrustum(viewProjection, origin, reach)) continue;
    const bool stretch = ps->renderer.renderMode == ParticleSystem::RenderMode::Stretch;
    if (!started) {
      glEnable(GL_BLEND);
      glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
      glDepthMask(GL_FALSE);
      for (const int variant : {0, kTexturedBit}) {
        const GlShader& p = Program(variant);
        p.Use();
        p.Set("uUnlit", 1);
        p.Set("uTile", glm::vec2(0.f));
        p.Set("uUvTransform", glm::vec4(1.f, 1.f, 0.f, 0.f));
        p.Set("uSidesOnly", 0);
        p.Set("uGloss", 0.f);
        p.Set("uEmission", glm::vec3(0.f));
        p.Set("uModel", glm::mat4(1.f));
        p.Set("uNormalMatrix", glm::mat3(1.f));
        p.Set("uAxisScale", glm::vec3(1.f));
      }
      started = true;
    }
    // Streaks of rain stay solid; everything else is a soft dot.
    const GlShader& shader = Program(stretch ? 0 : kTexturedBit);
    shader.Use();
    glBindTexture(GL_TEXTURE_2D, stretch ? 0U : dotTexture_);
    const glm::mat3 basis = glm::mat3_cast(ps->transform().rotation());
    const glm::vec3 forward = basis * glm::vec3(0.f, 0.f, 1.f);
    const int count = std::min(ps->particleCount(), 1500);
    const float size = std::max(0.02f, ps->main.startSize);
    const float coneSpread = std::tan(glm::radians(std::clamp(ps->shape.angle, 0.f, 80.f)));
    const float clock = ps->time();
    const bool burst = !ps->main.loop;
    const unsigned seed = static_cast<unsigned>(ps->GetInstanceID()) * 7919U;
    particleVertices_.clear();
    float fade = 1.f;
    for (int i = 0; i < count; ++i) {
      const unsigned n = seed + static_cast<unsigned>(i) * 5U;
      const float phase = burst ? std::clamp(clock / life, 0.f, 1.f) : std::fmod(Hash(n) + clock / life, 1.f);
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
        const float angle = Hash(n + 1) * 6.2831853f, radial = Hash(n + 2) * coneSpread;
        direction = glm::normalize(basis * glm::vec3(std::cos(angle) * radial, std::sin(angle) * radial, 1.f));
        p = origin + direction * (ps->main.startSpeed * age * (burst ? 0.6f + 0.4f * Hash(n + 3) : 1.f));
      }
      if (burst) fade = 1.f - phase;
      // A drop against the lens would be a slab across the screen, and the
      // dearest pixels drawn: it is left out.
      if (glm::dot(p - eyeAt, p - eyeAt) < kParticleNearest * kParticleNearest) continue;
      glm::vec3 a, b;
      if (stretch) {
        const glm::vec3 along = direction * (size * ps->renderer.lengthScale * 0.5f);
        glm::vec3 side = glm::cross(direction, p - eyeAt);
        const float len = glm::length(side);
        side = len > 1e-4f ? side / len * (size * 0.5f) : camRight * (size * 0.5f);
        a = along;
        b = side;
      } else {
        a = camUp * (size * 0.5f);
        b = camRight * (size * 0.5f);
      }
      const glm::vec3 corners[4] = {p - a - b, p - a + b, p + a + b, p + a - b};
      const glm::vec2 uvs[4] = {{0.f, 0.f}, {1.f, 0.f}, {1.f, 1.f}, {0.f, 1.f}};
      for (int k : {0, 1, 2, 0, 2, 3})
        particleVertices_.push_back({corners[k], glm::vec3(0.f, 1.f, 0.f), uvs[static_cast<std::size_t>(k)]});
    }
    glm::vec4 color = ps->main.startColor;
    color.a *= 0.85f * fade;
    shader.Set("uColor", color);
    glBindVertexArray(particleVao_);
    glBindBuffer(GL_ARRAY_BUFFER, particleVbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(particleVertices_.size() * sizeof(ParticleVertex)),
                 particleVertices_.data(), GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(particleVertices_.size()));
  }
  if (started)
    for (const int variant : {0, kTexturedBit}) {
      Program(variant).Use();
      Program(variant).Set("uUnlit", 0);
    }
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
