#pragma once

#include <string>

namespace engine {

// The system's share sheet for plain text.
class ShareSheet {
 public:
  virtual ~ShareSheet() = default;

  // chooserTitle titles the sheet where the system shows one.
  virtual void ShareText(const std::string& subject, const std::string& text, const std::string& chooserTitle) = 0;
};

}  // namespace engine
