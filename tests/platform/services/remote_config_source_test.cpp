#include "platform/services/remote_config_source.h"

#include <gtest/gtest.h>

#include <string>

namespace engine {
namespace {

struct LocationCase {
  std::string location;
  RemoteSourceKind kind;
  std::string origin;
  std::string target;
  std::string description;
};

TEST(RemoteConfigSourceTest, AcceptsHttpLocations) {
  const LocationCase cases[] = {
      {"", RemoteSourceKind::None, "", "", ""},
      {"http://127.0.0.1:8080/config.json", RemoteSourceKind::Http, "http://127.0.0.1:8080", "/config.json",
       "http://127.0.0.1:8080/config.json"},
      {"HTTPS://example.org", RemoteSourceKind::Http, "https://example.org", "/", "https://example.org/"},
      {"http://example.org/a?token=secret#part", RemoteSourceKind::Http, "http://example.org", "/a?token=secret",
       "http://example.org/a"},
      {"http://[::1]:9000/v", RemoteSourceKind::Http, "http://[::1]:9000", "/v", "http://[::1]:9000/v"},
  };
  for (const LocationCase& c : cases) {
    SCOPED_TRACE(c.location);
    RemoteConfigSource source;
    const RemoteSourceStatus status = source.Configure(c.location);
    EXPECT_TRUE(status.ok) << status.error;
    EXPECT_EQ(source.Kind(), c.kind);
    EXPECT_EQ(source.Origin(), c.origin);
    EXPECT_EQ(source.Target(), c.target);
    EXPECT_EQ(source.Description(), c.description);
  }
}

TEST(RemoteConfigSourceTest, RefusesBadLocationsWithoutEchoingSecrets) {
  const char* cases[] = {
      "http://",
      "http://user:hunter2@example.org/config",
      "http://example.org:0/",
      "http://example.org:99999/",
      "http://example.org:/",
      "http://exa mple.org/",
      "http://example.org/a b",
      "http://example.org/a\r\nHost: other",
      "/no/such/remote_values.json",
  };
  for (const char* location : cases) {
    SCOPED_TRACE(location);
    RemoteConfigSource source;
    const RemoteSourceStatus status = source.Configure(location);
    EXPECT_FALSE(status.ok);
    EXPECT_FALSE(status.error.empty());
    EXPECT_EQ(status.error.find("hunter2"), std::string::npos);
    EXPECT_EQ(source.Description().find("hunter2"), std::string::npos);
    EXPECT_EQ(source.Kind(), RemoteSourceKind::Invalid);
    EXPECT_EQ(source.Problem(), status.error);
  }
}

TEST(RemoteConfigSourceTest, MissingFileIsNamedInTheError) {
  RemoteConfigSource source;
  const RemoteSourceStatus status = source.Configure("/no/such/remote_values.json");
  EXPECT_NE(status.error.find("/no/such/remote_values.json"), std::string::npos);
}

struct ParseCase {
  std::string body;
  bool ok;
  RemoteConfig::Values values;
  std::size_t warnings;
};

TEST(RemoteConfigSourceTest, ParsesObjectsOfKeyToValue) {
  const ParseCase cases[] = {
      {R"({"Greeting":"False","WaitSeconds":"30"})", true, {{"Greeting", "False"}, {"WaitSeconds", "30"}}, 0},
      {R"({"n":1,"f":1.5,"e":1e100,"t":true,"x":false})", true,
       {{"n", "1"}, {"f", "1.5"}, {"e", "1e+100"}, {"t", "true"}, {"x", "false"}}, 0},
      {R"({"keep":"yes","a":null,"b":{"c":1},"d":[1,2]})", true, {{"keep", "yes"}}, 3},
      {"{}", true, {}, 0},
      {"not json", false, {}, 0},
      {"", false, {}, 0},
      {R"({"a":"b")", false, {}, 0},
      {"[1,2]", false, {}, 0},
      {R"("just text")", false, {}, 0},
      {"\"\xff\"", false, {}, 0},
  };
  for (const ParseCase& c : cases) {
    SCOPED_TRACE(c.body);
    const RemoteSourceAnswer answer = RemoteConfigSource::ParseValues(c.body, "test");
    EXPECT_EQ(answer.ok, c.ok);
    EXPECT_EQ(answer.values, c.values);
    EXPECT_EQ(answer.warnings.size(), c.warnings);
    EXPECT_EQ(answer.error.empty(), c.ok);
  }
}

TEST(RemoteConfigSourceTest, WarningsAreCappedForAFloodOfSkippedValues) {
  std::string body = "{";
  for (int i = 0; i < 500; ++i) body += (i ? "," : "") + std::string("\"k") + std::to_string(i) + "\":null";
  body += "}";
  const RemoteSourceAnswer answer = RemoteConfigSource::ParseValues(body, "test");
  EXPECT_TRUE(answer.ok);
  EXPECT_LE(answer.warnings.size(), 21u);
  EXPECT_NE(answer.warnings.back().find("480 more"), std::string::npos);
}

}  // namespace
}  // namespace engine
