// The City environment is made from its level resource when the activator
// is created; a missing resource is reported and the level plays on.

#include "level/city_activator.h"
#include "level/level_resources.h"

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"

#include <gtest/gtest.h>

#include <string_view>

namespace {

// Level and text must match in the same line, so a warning with the same words does not count.
bool LoggedError(engine::Engine& e, std::string_view text) {
  for (const engine::LogLine& line : e.log.TakeLines())
    if (line.level == engine::LogLevel::Error && line.text.find(text) != std::string::npos) return true;
  return false;
}

TEST(CityActivator, MakesTheCityEnvironmentFromItsResourceWhenCreated) {
  engine::Engine e;
  e.log.echo = false;
  int built = 0;
  // Registered before the activator exists, because the resource is looked up when the activator
  // is created. The builder counts its calls, so the test can tell one build from several.
  game::LevelResources::Install(e).Register("CityEnv", [&] {
    ++built;
    return engine::GameObject::Create("CityEnv");
  });
  auto* activator = engine::GameObject::Create("CityActivator")->AddComponent<game::CityActivator>();
  e.Step(1.0 / 60.0);
  EXPECT_EQ(built, 1);
  ASSERT_NE(activator->cityEnvironment(), nullptr);
  EXPECT_EQ(activator->cityEnvironment()->name, "CityEnv");
  // A second frame would raise the count to 2 if the activator built again on each step.
  e.Step(1.0 / 60.0);
  EXPECT_EQ(built, 1) << "once, when created";
}

TEST(CityActivator, MissingResourceIsReportedAndNothingIsMade) {
  engine::Engine e;
  e.log.echo = false;
  // Installed but left empty, so the lookup fails on the name and not because there is nowhere to
  // look.
  game::LevelResources::Install(e);
  auto* activator = engine::GameObject::Create("CityActivator")->AddComponent<game::CityActivator>();
  e.Step(1.0 / 60.0);
  EXPECT_EQ(activator->cityEnvironment(), nullptr);
  EXPECT_TRUE(LoggedError(e, "no resource named 'CityEnv'"));
}

}  // namespace
