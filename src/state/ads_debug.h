#pragma once

#include <string_view>

namespace game {

// Whether the debug lines of the advert and remote-settings code are written.
// The ad facade (AdsController) owns the switch: it calls SetFacadeDebugMode
// with its DebugMode when it is created and with false when it is destroyed,
// so until a facade exists these lines stay off. Errors never go through here.
class AdsDebug {
 public:
  static bool Enabled() { return facadeDebugMode_; }
  static void SetFacadeDebugMode(bool on) { facadeDebugMode_ = on; }
  // A debug line of the log, only while the facade's debug mode is on.
  static void Write(std::string_view text);

 private:
  static bool facadeDebugMode_;
};

}  // namespace game
