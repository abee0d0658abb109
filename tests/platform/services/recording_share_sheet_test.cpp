/*
 * Checks that sharing a text records its subject, text and chooser title and logs one line.
 */
#include "platform/services/recording_share_sheet.h"

#include "platform/core/log.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(RecordingShareSheetTest, ShareIsRecordedAndLogged) {
  Log log;
  log.echo = false;
  Log::Current() = &log;
  RecordingShareSheet sheet;
  sheet.ShareText("Subject", "Get it here: https://example.com", "Share");
  // Cleared before the first ASSERT, whose early return would otherwise leave a pointer to the
  // dead log.
  Log::Current() = nullptr;

  ASSERT_EQ(sheet.Shares().size(), 1u);
  EXPECT_EQ(sheet.Shares()[0].subject, "Subject");
  EXPECT_EQ(sheet.Shares()[0].text, "Get it here: https://example.com");
  EXPECT_EQ(sheet.Shares()[0].chooserTitle, "Share");
  EXPECT_EQ(log.TakeLines().size(), 1u);
}

}  // namespace
}  // namespace engine
