#pragma once

// An engine with the platform services on a fresh data folder and the media
// state, for the culling and frame-rate components.

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/media/media_context.h"
#include "platform/services/linux_device_info.h"
#include "platform/services/platform_services.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace game::test {

class RenderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = ::testing::TempDir() + "busgame_render_XXXXXX";
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir = pattern;
    engine = std::make_unique<engine::Engine>();
    engine->log.echo = false;
    services = &engine->AddSubsystem<engine::PlatformServices>(
        engine::PlatformServices::Options{dir, dir, "", true, "render-test"});
    engine::MediaContext::Install(*engine);
  }

  void TearDown() override {
    engine.reset();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }

  // A fresh engine and data folder, for one row of a table of cases.
  void Reset() {
    TearDown();
    SetUp();
  }

  void SetMemoryMB(int megabytes) { services->device().SetMemoryOverrideMB(megabytes); }

  void Frames(int n, double dt = 1.0 / 60.0) {
    for (int i = 0; i < n; ++i) engine->Step(dt);
  }

  template <class T>
  T* AddTo(const std::string& name) {
    return engine::GameObject::Create(name)->AddComponent<T>();
  }

  bool Logged(std::string_view text) {
    for (const engine::LogLine& line : engine->log.TakeLines())
      if (line.level >= engine::LogLevel::Warning && line.text.find(text) != std::string::npos) return true;
    return false;
  }

  std::filesystem::path dir;
  std::unique_ptr<engine::Engine> engine;
  engine::PlatformServices* services = nullptr;
};

}  // namespace game::test
