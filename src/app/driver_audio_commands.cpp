// `audio`: what a player would hear. The mixers' exposed levels in dB and
// the sources playing, with their clip, volume, loop and object.

#include "app/driver.h"

#include "platform/core/engine.h"
#include "platform/media/audio_clip.h"
#include "platform/media/audio_mixer.h"
#include "platform/media/audio_mixer_group.h"
#include "platform/media/audio_source.h"
#include "state/sound_manager.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace app {

using Json = nlohmann::json;

namespace {

// Puts each parent's name in front while climbing to the root: an object C under B under A reads
// "A/B/C".
std::string PathOf(const engine::GameObject& o) {
  std::string path = o.name;
  for (const engine::GameObject* p = o.parent(); p; p = p->parent()) path = p->name + "/" + path;
  return path;
}

// Silence is stored as -144 dB or -inf; JSON has no infinity, so it reads as -144.
double Level(float dB) { return std::isfinite(dB) ? dB : engine::AudioMixer::kSilenceDb; }

// Keeps the list in the order of first sight and compares pointers, so a mixer reached both
// through the sound manager and through a source is listed once. A null mixer is dropped, which
// lets callers pass unset fields.
void AddMixer(std::vector<std::shared_ptr<engine::AudioMixer>>& mixers, std::shared_ptr<engine::AudioMixer> mixer) {
  if (mixer && std::find(mixers.begin(), mixers.end(), mixer) == mixers.end()) mixers.push_back(std::move(mixer));
}

Json MixerJson(const engine::AudioMixer& mixer) {
  Json levels = Json::object();
  for (const std::string& name : mixer.ExposedParameterNames()) {
    float dB = 0.f;
    // A parameter whose level cannot be read is left out rather than reported with the 0 dB
    // placeholder.
    if (mixer.GetFloat(name, dB)) levels[name] = Level(dB);
  }
  Json groups = Json::object();
  // Keyed by group name, so if two groups share a name the later one's gain stands.
  for (const auto& g : mixer.groups()) groups[g->name()] = mixer.GroupGain(*g);
  return Json{{"name", mixer.name()}, {"parameters", levels}, {"groupGains", groups}};
}

Json SourceJson(const engine::AudioSource& s) {
  Json shots = Json::array();
  for (const auto& shot : s.oneShots())
    shots.push_back(Json{{"clip", shot.clip ? shot.clip->name() : ""}, {"volumeScale", shot.volumeScale}});
  // A source without a clip reads null here, while a one-shot without a clip reads as an empty
  // string above.
  Json j{{"object", PathOf(s.gameObject())},
         {"clip", s.clip() ? Json(s.clip()->name()) : Json(nullptr)},
         {"playing", s.isPlaying()},
         {"paused", s.isPaused()},
         {"volume", s.volume},
         {"effectiveVolume", s.EffectiveVolume()},
         {"loop", s.loop},
         {"mute", s.mute},
         {"time", s.time()},
         {"oneShots", shots}};
  j["group"] = s.outputAudioMixerGroup ? Json(s.outputAudioMixerGroup->name()) : Json(nullptr);
  return j;
}

}  // namespace

void RegisterAudioCommands(Driver& driver) {
  driver.Register("audio", {"all"}, [](const Json& c) {
    // With `all`, the flag goes to the object search and also turns off the filter on sounding
    // sources below.
    const bool all = Driver::BoolField(c, "all", false);
    engine::Engine* e = engine::Engine::Current();
    if (!e) Driver::Fail("audio: no engine");
    std::vector<std::shared_ptr<engine::AudioMixer>> mixers;
    // The sound manager's mixers go in first, so they are reported even when no source uses them.
    // Before the manager exists, the list comes from the sources alone.
    if (const game::SoundManager* sound = game::SoundManager::Instance) {
      AddMixer(mixers, sound->MainMixer);
      AddMixer(mixers, sound->carMixer);
    }
    Json sources = Json::array();
    for (const engine::AudioSource* s : e->FindObjectsOfType<engine::AudioSource>(all)) {
      // Done before the filter, so the mixer of a silent source is still listed.
      if (s->outputAudioMixerGroup) AddMixer(mixers, s->outputAudioMixerGroup->audioMixer());
      // One-shots are tracked apart from the source's own clip, so a source that is not playing
      // its clip can still be heard.
      const bool sounding = s->isPlaying() || !s->oneShots().empty();
      if (all || (sounding && s->isActiveAndEnabled())) sources.push_back(SourceJson(*s));
    }
    Json mixerList = Json::array();
    // Has to follow the loop over the sources, which may still add mixers.
    for (const auto& m : mixers) mixerList.push_back(MixerJson(*m));
    return Json{{"mixers", mixerList}, {"sources", sources}};
  });
}

}  // namespace app
