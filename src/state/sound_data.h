#pragma once

#include "state/sound_manager.h"

#include <nlohmann/json.hpp>

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class AudioClip;
class AudioMixer;
class AudioMixerGroup;
}  // namespace engine

namespace game {

// What the sound service plays, read from the sounds file: the sound table
// in Clip order, the music tracks (0 the menu, 1 and up the radio) and the
// mixers with their groups and exposed parameters. Clips come from the clip
// library when it has one of that name (a window loads the real sounds
// there), otherwise they are made with the listed length and added to it.
//
// A bad entry is logged and skipped. The sound table keeps every position,
// since the play operations look clips up by position: a bad entry leaves
// its clip empty. Without usable mixers the built-in layout is used.
struct SoundData {
  std::vector<SfxClip> table;
  std::vector<std::shared_ptr<engine::AudioClip>> music;
  // By the sound service's field: "MainMixer", "carMixer".
  std::map<std::string, std::shared_ptr<engine::AudioMixer>> mixers;
  // By the sound service's field: "Music", "sfx", "UI", "environment", "bus", "vehicle", "master".
  std::map<std::string, std::shared_ptr<engine::AudioMixerGroup>> groups;

  // `source` names the file in log lines; a null `data` stands for a
  // missing file.
  static SoundData FromJson(const nlohmann::json& data, std::string_view source);

  // The road signs' voice lines from the same file's "signVoices" list of
  // {"sign": sprite, "clip": name, "length": seconds}, by sign sprite. No list
  // means silent signs; a bad entry is logged and skipped.
  static std::map<std::string, std::shared_ptr<engine::AudioClip>> SignVoicesFromJson(const nlohmann::json& data,
                                                                                       std::string_view source);

  std::shared_ptr<engine::AudioMixer> Mixer(const std::string& field) const;
  std::shared_ptr<engine::AudioMixerGroup> Group(const std::string& field) const;
};

}  // namespace game
