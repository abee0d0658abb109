// The drive recording's file form: what is written reads back the same, and
// what cannot be trusted (another build, another format version, a file cut
// short, a value out of range) is refused with one line saying why.

#include "level/drive_recording.h"

#include "../support/scoped_temp_dir.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using game::DriveRecording;

// A recording with something in every part. The refusal cases below search its written text for
// pieces such as the build, the throttle 0.25 and the scene name, so a value changed here must be
// changed there too.
DriveRecording Sample() {
  DriveRecording r;
  r.build = "1.2.3";
  r.seed = 42;
  r.scene = "OffRoadSnow";
  r.mode = 1;
  r.level = 3;
  // The three equal times at the start are written as one run with its count, which is the "[[3,"
  // that a case below enlarges.
  r.frames = {1.0 / 60.0, 1.0 / 60.0, 1.0 / 60.0, 0.031, 1.0 / 60.0};
  r.ticks = {{.throttle = 0.25f, .brake = 0.f, .steer = -0.333333f},
             {.throttle = 0.f, .brake = 1.f, .steer = 1.f, .handbrake = true, .gear = engine::GearRequest::Reverse},
             {.gear = engine::GearRequest::Drive}};
  r.clicks = {{12, "doorOpenBtn"}, {400, "ToggleGhost"}};
  r.path = {{0.1f, {1.f, 0.f, 2.f}, 0.5f}, {0.2f, {1.5f, 0.f, 2.25f}, -3.1f}};
  game::DrivingReportFigures report;
  report.mode = 1;
  report.level = 3;
  report.finished = true;
  report.seconds = 61.25f;
  report.stops = {{3.8f, 0.1f, 2.f}};
  r.report = report;
  // Many-digit values on purpose: the tests compare with ==, so the text must carry enough digits
  // to give back exactly the same floats.
  r.finalPosition = {92.18467712402344f, 0.f, 220.00038146972656f};
  return r;
}

TEST(DriveRecording, WhatIsWrittenReadsBackTheSame) {
  const DriveRecording r = Sample();
  std::string error;
  const std::optional<DriveRecording> back = game::ParseRecording(game::RecordingText(r), "1.2.3", error);
  ASSERT_TRUE(back) << error;
  EXPECT_EQ(*back, r);

  // A drive without a report must come back without one, not with a report full of zeros.
  DriveRecording unfinished = r;
  unfinished.report.reset();
  const auto again = game::ParseRecording(game::RecordingText(unfinished), "", error);
  ASSERT_TRUE(again) << error;
  EXPECT_EQ(*again, unfinished);

  test_support::ScopedTempDir dir("recording");
  ASSERT_TRUE(dir.ok());
  ASSERT_TRUE(game::WriteRecordingFile(dir.path() / "drive.json", r, error)) << error;
  const auto read = game::ReadRecordingFile(dir.path() / "drive.json", "1.2.3", error);
  ASSERT_TRUE(read) << error;
  EXPECT_EQ(*read, r);
  EXPECT_FALSE(game::ReadRecordingFile(dir.path(), "1.2.3", error));  // a folder is not a recording
  EXPECT_FALSE(error.empty());
}

// One damaged text and the words its refusal must contain. The text is a std::string because one
// case holds a NUL byte, where a char pointer would end early.
struct Refusal {
  const char* what;
  std::string text;
  const char* says;  // part of the reason given
};

// Changes the first match only. When nothing matches, the text stays good and parses, so a case
// whose search has gone stale fails instead of passing unnoticed.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  const auto at = text.find(from);
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

TEST(DriveRecording, RefusesWhatItCannotPlayWithOneLineSayingWhy) {
  const std::string good = game::RecordingText(Sample());
  // Most cases break one thing in a good text. The path case turns the second time, 0.2, into
  // 0.05, which lies before the first, 0.1; "[0.2" also begins the throttle's "[0.25,", so it
  // relies on the path being written before the ticks. The frame case asks for 100000000 frames of
  // 1/60 s, about 19 days, from a few bytes of text, so the count has to be refused rather than
  // unpacked.
  const Refusal refusals[] = {
      {"another build", Replaced(good, "\"build\":\"1.2.3\"", "\"build\":\"1.2.4\""), "recorded by build 1.2.4"},
      {"no build", Replaced(good, "\"build\":\"1.2.3\"", "\"bild\":\"1.2.3\""), "no build"},
      {"another format version", Replaced(good, "\"version\":1", "\"version\":2"), "format version 2"},
      {"not a recording", R"({"format":"something else","version":1})", "not a drive recording"},
      {"a format that is not text", R"({"format":7,"version":1})", "not a drive recording"},
      {"cut in half", good.substr(0, good.size() / 2), "is the file complete"},
      {"cut at the last brace", good.substr(0, good.rfind('}')), "is the file complete"},
      {"empty", "", "is the file complete"},
      {"a throttle past full", Replaced(good, "[0.25,", "[1.5,"), "throttle"},
      {"a gear that is none of the three", Replaced(good, ",1,2]", ",1,7]"), "gear"},
      {"a path going back in time", Replaced(good, "[0.2", "[0.05"), "back in time"},
      {"a damaged report", Replaced(good, "\"fines\":0", "\"fines\":\"none\""), "fines"},
      {"no ticks", Replaced(good, "\"ticks\"", "\"tocks\""), "'ticks' is missing"},
      {"a scene that is not a level", Replaced(good, "OffRoadSnow", "MainMenu"), "level scene"},
      {"a City scene for an OffRoad drive", Replaced(good, "OffRoadSnow", "CitySnow"), "level scene"},
      {"frames for days", Replaced(good, "[[3,", "[[100000000,"), "more frames"},
      {"a NUL byte", Replaced(good, "OffRoadSnow", std::string("Off\0Road", 8)), "is the file complete"},
  };
  for (const Refusal& r : refusals) {
    std::string error;
    EXPECT_FALSE(game::ParseRecording(r.text, "1.2.3", error)) << r.what;
    EXPECT_NE(error.find(r.says), std::string::npos) << r.what << ": " << error;
    EXPECT_EQ(error.find('\n'), std::string::npos) << r.what << ": " << error;
  }
}

}  // namespace
