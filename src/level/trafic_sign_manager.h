#pragma once

// The road-sign popup: a sign zone passed in its direction shows the sign's
// picture and message for two seconds with the pop sound, and its voice when
// the sign has one. One per level scene, reached through Instance.

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class AudioClip;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace game {

// The sign numbers: the position of each sign in the sign table.
enum class TrafficSign : int {
  Left = 0,
  Right = 1,
  animals = 2,
  DangerousCurve = 3,
  raining = 4,
  tunnel = 5,
  brakes = 6,
  SlopeDown = 7,
  SlopeUp = 8,
  Destination = 9,
  Bridge = 10,
  speedTest = 11,
  Lowfuel = 12,
};
inline constexpr int kTrafficSignCount = 13;

class TraficSignManager : public engine::Component {
 public:
  // One entry of the sign table: the picture, the line under it and the
  // voice that reads it (optional).
  struct Sign {
    TrafficSign traficSign = TrafficSign::Left;
    std::string signSprite;
    std::string msg;
    std::shared_ptr<engine::AudioClip> voice;
  };

  // Seconds from the popup to the voice, and from the voice to the popup's end.
  static constexpr float kVoiceDelay = 0.3f;
  static constexpr float kAfterVoice = 1.7f;

  const char* KindName() const override { return "TraficSignManager"; }

  static inline engine::Ref<TraficSignManager> Instance;

  engine::Ref<engine::GameObject> SignImageContainer;
  engine::Ref<engine::Image> SignboardImage;
  engine::Ref<engine::Text> msgText;
  std::vector<Sign> signImage;  // by sign number

  void Awake() override;
  void OnDestroy() override;

  // Shows sign number `a`. A second sign within the two seconds replaces the
  // picture and text at once; the first still hides the popup on its time.
  void ShowSigh(int a);

 private:
  engine::Routine ShowSignCo(std::shared_ptr<engine::AudioClip> voice);
};

}  // namespace game
