#pragma once

#include "platform/services/share_sheet.h"

#include <string>
#include <vector>

namespace engine {

struct ShareRequest {
  std::string subject;
  std::string text;
  std::string chooserTitle;
};

// A share sheet for Linux, headless and in a window alike: desktops have no
// common share sheet, so a share is logged and recorded, and nothing is
// copied or sent anywhere. The game never loses focus over it.
class RecordingShareSheet final : public ShareSheet {
 public:
  void ShareText(const std::string& subject, const std::string& text, const std::string& chooserTitle) override;

  const std::vector<ShareRequest>& Shares() const { return shares_; }

 private:
  std::vector<ShareRequest> shares_;
};

}  // namespace engine
