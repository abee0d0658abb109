/*
 * Turns the parsed sounds JSON into the data the sound service plays, and separately into the road
 * signs' voice lines. FromJson passes one SoundData by reference to the readers of the table, the
 * music and the mixers, then checks that the resulting mixers expose the parameters SoundManager
 * sets. Table, music and sign entries share ReadClip, which takes clips from the current media
 * context's library or adds them there, so that context must be in place before loading. Problems
 * are logged, and reading carries on with the next entry or section.
 */
#include "state/sound_data.h"

#include "platform/core/log.h"
#include "platform/core/outside_json.h"
#include "platform/media/audio_clip.h"
#include "platform/media/audio_mixer.h"
#include "platform/media/audio_mixer_group.h"
#include "platform/media/media_context.h"
#include "state/app_settings.h"

#include <cmath>

namespace game {

namespace {

using nlohmann::json;

// The mixer layout used when the file has none that can be read.
const char* const kBuiltInMixers = R"([
  {"name": "MainMixer", "field": "MainMixer", "groups": [
    {"name": "Master", "field": "master"},
    {"name": "Music", "field": "Music", "parameter": "music"},
    {"name": "SFX", "field": "sfx", "parameter": "sfx"},
    {"name": "UI", "field": "UI", "parameter": "ui"},
    {"name": "Environment", "field": "environment", "parameter": "environment"},
    {"name": "Bus", "field": "bus", "parameter": "train"}]},
  {"name": "carMixer", "field": "carMixer", "groups": [
    {"name": "Vehicle", "field": "vehicle", "parameter": "volume"}]}
])";

// Returns a reference into `object`, which therefore has to outlive the result. A non-object or a
// missing key gives a shared null instead of an exception, so callers need only test the type of
// the result.
const json& Member(const json& object, const char* key) {
  static const json kNull;
  if (!object.is_object()) return kNull;
  auto it = object.find(key);
  return it == object.end() ? kNull : *it;
}

std::string Str(const json& object, const char* key) {
  const json& v = Member(object, key);
  return v.is_string() ? v.get<std::string>() : std::string();
}

// The length counts only for a name the library lacks. If two entries list the same name with 2
// and then 5 seconds, the second gets the clip made for the first and its 5 is ignored.
std::shared_ptr<engine::AudioClip> ClipNamed(const std::string& name, float length) {
  engine::AudioClipLibrary& library = engine::MediaContext::Current().clips;
  if (library.Contains(name)) return library.Find(name);
  auto clip = engine::AudioClip::Create(name, length);
  library.Add(clip);
  return clip;
}

// A clip from an entry {"clip": name, "length": seconds}, or null (logged).
std::shared_ptr<engine::AudioClip> ReadClip(const json& entry, const std::string& where) {
  const std::string name = Str(entry, "clip");
  if (!AppSettings::IsAssetName(name)) {
    engine::Log::Error(where + ": \"clip\" must be a name of letters, digits, '_' or '-'; entry skipped");
    return nullptr;
  }
  const json& length = Member(entry, "length");
  const double seconds = length.is_number() ? length.get<double>() : -1.0;
  // A missing or non-numeric length arrives as -1 and fails here too. The upper bound is
  // inclusive: 3600 passes, 3600.5 is skipped.
  if (!std::isfinite(seconds) || seconds <= 0.0 || seconds > 3600.0) {
    engine::Log::Error(where + ": \"length\" must be a number of seconds above 0; entry skipped");
    return nullptr;
  }
  return ClipNamed(name, static_cast<float>(seconds));
}

void ReadSoundTable(const json& clips, const std::string& where, SoundData& out) {
  if (!clips.is_array()) {
    engine::Log::Error(where + ": expected a list of " + std::to_string(SoundManager::kClipCount) +
                       " sounds in Clip order; playing no sounds");
    // The table stays empty here, so a lookup at any position fails, whereas a short list still
    // yields a full table with empty clips.
    return;
  }
  if (clips.size() != static_cast<std::size_t>(SoundManager::kClipCount))
    engine::Log::Error(where + ": " + std::to_string(clips.size()) + " sounds listed, expected " +
                       std::to_string(SoundManager::kClipCount) + "; missing ones stay silent, extra ones are ignored");
  // The loop follows the enumeration, not the list, so later sounds keep their positions when an
  // entry is bad or absent. With 23 sounds listed, positions 23 and 24 get their names but a null
  // clip.
  for (int i = 0; i < SoundManager::kClipCount; ++i) {
    SfxClip entry;
    entry.Clip = static_cast<SoundManager::Clip>(i);
    entry.id = i;
    entry.ClipName = std::string(SoundManager::ClipName(i));
    if (static_cast<std::size_t>(i) < clips.size()) {
      const json& item = clips[static_cast<std::size_t>(i)];
      const std::string at = where + " [" + std::to_string(i) + "]";
      const std::string label = Str(item, "ClipName");
      if (!label.empty() && label != entry.ClipName)
        engine::Log::Warning(at + ": labelled \"" + label + "\" but position " + std::to_string(i) + " is " +
                             entry.ClipName + "; the table is read by position");
      entry.audioclip = ReadClip(item, at);
    }
    out.table.push_back(std::move(entry));
  }
}

// Unlike in the sound table, a rejected track leaves no gap: if entry 1 of three is bad, entry 2
// becomes track 1.
void ReadMusic(const json& music, const std::string& where, SoundData& out) {
  if (!music.is_array()) {
    engine::Log::Error(where + ": expected a list of tracks (0 the menu, 1 and up the radio); playing no music");
    return;
  }
  for (std::size_t i = 0; i < music.size(); ++i)
    if (auto clip = ReadClip(music[i], where + " [" + std::to_string(i) + "]")) out.music.push_back(std::move(clip));
  // Counts the tracks kept, not those listed. PlayNextMusic wraps to index 1, which exists only
  // with a second track.
  if (out.music.size() < 2)
    engine::Log::Error(where + ": at least two tracks are needed (the menu track and one radio track)");
}

bool IsMixerField(const std::string& f) { return f == "MainMixer" || f == "carMixer"; }

bool IsGroupField(const std::string& f) {
  return f == "vehicle" || f == "environment" || f == "master" || f == "sfx" || f == "bus" || f == "UI" || f == "Music";
}

void ReadGroup(const json& item, const std::shared_ptr<engine::AudioMixer>& mixer, const std::string& at,
               SoundData& out) {
  const std::string name = Str(item, "name");
  const std::string field = Str(item, "field");
  if (name.empty() || (!field.empty() && !IsGroupField(field))) {
    engine::Log::Error(at + ": a group needs a \"name\" and, if any, a \"field\" of the sound service; skipped");
    return;
  }
  std::shared_ptr<engine::AudioMixerGroup> group;
  if (name == "Master") {
    group = mixer->masterGroup();
  } else {
    const std::string parent = Str(item, "parent");
    // The parent is looked up among the groups the mixer has by now, so it has to be listed before
    // its children.
    group = mixer->AddGroup(name, parent.empty() ? nullptr : mixer->FindGroup(parent));
    if (!group) return;  // the mixer has logged why
  }
  const std::string parameter = Str(item, "parameter");
  if (!parameter.empty()) mixer->ExposeParameter(parameter, 0.f, group);
  if (!field.empty()) {
    // `groups` is shared by the mixers being read, so the clash may also be with a group of an
    // earlier mixer.
    if (out.groups.count(field)) engine::Log::Warning(at + ": field \"" + field + "\" is set twice; the last one wins");
    out.groups[field] = group;
  }
}

// Returns whether at least one mixer was stored, which FromJson uses to decide on the built-in
// layout. One valid mixer is enough to keep the file's layout, even if others were skipped.
bool ReadMixers(const json& mixers, const std::string& where, SoundData& out) {
  if (!mixers.is_array() || mixers.empty()) return false;
  for (std::size_t i = 0; i < mixers.size(); ++i) {
    const json& item = mixers[i];
    const std::string at = where + " [" + std::to_string(i) + "]";
    const std::string name = Str(item, "name");
    const std::string field = Str(item, "field");
    const json& groups = Member(item, "groups");
    if (name.empty() || !IsMixerField(field) || !groups.is_array()) {
      engine::Log::Error(at +
                         ": a mixer needs a \"name\", a \"field\" (MainMixer or carMixer) and \"groups\"; skipped");
      continue;
    }
    auto mixer = engine::AudioMixer::Create(name);
    for (std::size_t g = 0; g < groups.size(); ++g)
      ReadGroup(groups[g], mixer, at + " group " + std::to_string(g), out);
    out.mixers[field] = mixer;
  }
  return !out.mixers.empty();
}

// Reports without changing anything. GetFloat is called for its result, which tells whether the
// mixer has the parameter; the level it writes is discarded. One mixer is enough, as with
// "volume", which the built-in layout exposes only on carMixer.
void CheckParameters(const SoundData& data, std::string_view source) {
  for (const char* parameter :
       {SoundManager::kEnvironmentParameter, SoundManager::kSfxParameter, SoundManager::kBusParameter,
        SoundManager::kUiParameter, SoundManager::kVehicleParameter, SoundManager::kMusicParameter}) {
    bool exposed = false;
    for (const auto& entry : data.mixers) {
      float dB = 0.f;
      exposed |= entry.second->GetFloat(parameter, dB);
    }
    if (!exposed)
      engine::Log::Error(std::string(source) + ": no mixer exposes the parameter \"" + parameter +
                         "\"; that level cannot be set");
  }
}

}  // namespace

SoundData SoundData::FromJson(const json& data, std::string_view source) {
  SoundData out;
  const std::string name(source);
  if (!data.is_null() && !data.is_object()) engine::Log::Error(name + ": expected an object of sounds");
  ReadSoundTable(Member(data, "clips"), name + " clips", out);
  ReadMusic(Member(data, "music"), name + " music", out);
  if (!ReadMixers(Member(data, "mixers"), name + " mixers", out)) {
    engine::Log::Error(name + ": no usable mixers; using the built-in mixer layout");
    out.mixers.clear();
    out.groups.clear();
    ReadMixers(engine::ParseOutsideJson(kBuiltInMixers).value.value_or(json::array()), "built-in mixers", out);
  }
  // Runs after the fallback so that it judges the mixers that will be used.
  CheckParameters(out, source);
  return out;
}

std::map<std::string, std::shared_ptr<engine::AudioClip>> SoundData::SignVoicesFromJson(const json& data,
                                                                                        std::string_view source) {
  std::map<std::string, std::shared_ptr<engine::AudioClip>> voices;
  const json& list = Member(data, "signVoices");
  // Tested before the list check so that a file without sign voices loads with no error in the
  // log.
  if (list.is_null()) return voices;
  const std::string where = std::string(source) + " signVoices";
  if (!list.is_array()) {
    engine::Log::Error(where + ": expected a list of sign voices; the signs stay silent");
    return voices;
  }
  for (std::size_t i = 0; i < list.size(); ++i) {
    const std::string at = where + " [" + std::to_string(i) + "]";
    const std::string sign = Str(list[i], "sign");
    if (sign.empty()) {
      engine::Log::Error(at + ": needs the \"sign\" it is spoken for; entry skipped");
      continue;
    }
    // A later entry for the same sign replaces the earlier one, but a rejected clip leaves the
    // earlier one in place.
    if (auto clip = ReadClip(list[i], at)) voices[sign] = std::move(clip);
  }
  return voices;
}

std::shared_ptr<engine::AudioMixer> SoundData::Mixer(const std::string& field) const {
  auto it = mixers.find(field);
  return it == mixers.end() ? nullptr : it->second;
}

// Null for a field that was not set; SetGroupLevel accepts that, logging it and leaving the level
// alone.
std::shared_ptr<engine::AudioMixerGroup> SoundData::Group(const std::string& field) const {
  auto it = groups.find(field);
  return it == groups.end() ? nullptr : it->second;
}

}  // namespace game
