#pragma once

#include "platform/core/component.h"

namespace game {

// A local reminder asking the player to come back, scheduled on every launch:
// one pending reminder, ten minutes after the latest launch.
class PushNotification final : public engine::Component {
 public:
  static constexpr const char* kChannelId = "channel_id";
  static constexpr double kReminderDelaySeconds = 10.0 * 60.0;

  void Start() override;
  const char* KindName() const override { return "PushNotification"; }
};

}  // namespace game
