// Malformed answers from a remote-settings server, each against a local test
// server that misbehaves in one way, with how the fetch must end. The server
// is a raw socket, so it can do what no well-behaved HTTP library would:
// trickle its header or chunk sizes a byte at a time, never end, hold the
// connection open. Every misbehaviour is bounded in bytes and time and stops
// by itself.

#include "platform/services/remote_config_service.h"

#include "service_data_dir_test.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

namespace engine {
namespace {

using namespace std::chrono_literals;

// The client gives up after this; the server's trickles are faster than it,
// so no single read ever waits that long and only the overall deadline ends them.
constexpr double kTimeout = 0.5;
// At this pace about five bytes arrive within the client's 0.5 s. A 1000-byte trickle would take
// 100 s, which is why kMaxTrickle cuts it at 20 s.
constexpr auto kTrickle = 100ms;
constexpr auto kMaxTrickle = 20s;

// Serves scripted answers on a loopback port. One thread accepts, and each connection gets its own
// thread that runs the handler registered for the requested path. The handler writes raw bytes
// through Send, Trickle or Hold, so nothing corrects what it sends.
class MisbehavingServer {
 public:
  using Handler = std::function<void(MisbehavingServer&, int fd)>;

  // On a bind or listen failure the constructor returns early with port_ still 0 and no acceptor
  // running. The fixture checks the port for this reason.
  MisbehavingServer() {
    listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(listener_, 16) != 0)
      return;
    // The address was bound with port 0, so the kernel picked a free port. It has to be read back
    // before the acceptor starts and before a URL can be built.
    socklen_t length = sizeof address;
    ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    acceptor_ = std::thread([this] { Accept(); });
  }

  // The order matters: the flag ends the loops in Send and Hold, the shutdown wakes a blocked
  // accept4, and joining the acceptor guarantees that connections_ no longer grows while its
  // threads are joined. The listener is closed last, when no thread uses it.
  ~MisbehavingServer() {
    stopping_ = true;
    ::shutdown(listener_, SHUT_RDWR);
    if (acceptor_.joinable()) acceptor_.join();
    for (std::thread& t : connections_) t.join();
    ::close(listener_);
  }

  int port() const { return port_; }
  // The map has no lock, yet connection threads read it. Register the handlers before the first
  // client connects, as SetUp does.
  void On(const std::string& path, Handler handler) { handlers_[path] = std::move(handler); }
  bool stopping() const { return stopping_; }

  // False once the client has gone (or the server stops).
  bool Send(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
      if (stopping_) return false;
      // send may take only part of the bytes, hence the loop. MSG_NOSIGNAL turns a vanished client
      // into an error return instead of a SIGPIPE that would kill the test process.
      const ssize_t n = ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
      if (n <= 0) return false;
      bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
  }
  // One byte every kTrickle, for at most kMaxTrickle.
  bool Trickle(int fd, std::string_view bytes) {
    const auto end = std::chrono::steady_clock::now() + kMaxTrickle;
    for (char c : bytes) {
      if (std::chrono::steady_clock::now() > end || !Send(fd, std::string_view(&c, 1))) return false;
      std::this_thread::sleep_for(kTrickle);
    }
    return true;
  }
  // Holds the connection open without sending, until the client closes it.
  void Hold(int fd, std::chrono::milliseconds most) {
    pollfd p{fd, POLLIN, 0};
    const auto end = std::chrono::steady_clock::now() + most;
    char buffer[256];
    while (!stopping_ && std::chrono::steady_clock::now() < end) {
      // The 50 ms poll bounds how long a stop request goes unnoticed. Bytes that arrive are read
      // and dropped; a recv of 0 or less means the client has closed or the connection failed.
      if (::poll(&p, 1, 50) > 0 && ::recv(fd, buffer, sizeof buffer, 0) <= 0) return;
    }
  }

 private:
  void Accept() {
    while (!stopping_) {
      const int fd = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
      if (fd < 0) return;
      std::lock_guard<std::mutex> lock(mutex_);
      // A finished thread stays in the vector until the destructor joins it.
      connections_.emplace_back([this, fd] { Serve(fd); });
    }
  }

  void Serve(int fd) {
    std::string request;
    char buffer[1024];
    // Reads up to the blank line that ends the request header, or until about 8 KiB, so an endless
    // request cannot grow the string without bound.
    while (request.find("\r\n\r\n") == std::string::npos && request.size() < 8192) {
      const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
      if (n <= 0) break;
      request.append(buffer, static_cast<std::size_t>(n));
    }
    // For "GET /ok HTTP/1.1" start is 4 and the next space is at 7, giving "/ok". Without any
    // space, npos + 1 wraps to 0 and the whole text is looked up, which ends in the 404 branch.
    const std::size_t start = request.find(' ') + 1;
    const std::string path = request.substr(start, request.find(' ', start) - start);
    if (auto it = handlers_.find(path); it != handlers_.end()) {
      it->second(*this, fd);
    } else {
      Send(fd, "HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
    }
    ::shutdown(fd, SHUT_WR);
    // Sending is already shut down, so the client sees the end of the answer. Waiting up to 2 s
    // for it to close first keeps an early close from resetting the connection while the answer is
    // still being read.
    Hold(fd, 2000ms);
    ::close(fd);
  }

  int listener_ = -1;
  int port_ = 0;
  // Atomic because the destructor sets it while the acceptor and connection threads read it.
  std::atomic<bool> stopping_{false};
  std::map<std::string, Handler> handlers_;
  std::mutex mutex_;
  std::vector<std::thread> connections_;
  std::thread acceptor_;
};

// The length is taken from the body itself, so the framing is right and only the body can be at
// fault. Embedded NUL bytes are counted too.
std::string Ok(const std::string& body, const std::string& type = "application/json") {
  return "HTTP/1.1 200 OK\r\nContent-Type: " + type + "\r\nContent-Length: " + std::to_string(body.size()) +
         "\r\nConnection: close\r\n\r\n" + body;
}

MisbehavingServer::Handler Answer(std::string response) {
  return [response](MisbehavingServer& s, int fd) { s.Send(fd, response); };
}

// One row of the table: the path must match one registered in SetUp, or the server answers 404 and
// the case tests something else.
struct MalformedCase {
  const char* name;
  const char* path;
  bool succeeds;       // the fetch ends in Success with the server's values
  // Left empty where the fetch succeeds, since the test reads it only for failures.
  const char* logged;  // a fragment of the warning that says how it ended
};

// Lets GoogleTest print the case name instead of the raw bytes of the struct.
void PrintTo(const MalformedCase& c, std::ostream* os) { *os << c.name; }

const MalformedCase kCases[] = {
    {"BadJson", "/bad-json", false, "not JSON"},
    {"NotAnObject", "/list", false, "not a JSON object"},
    {"WrongTypes", "/wrong-types", false, "no usable value (3 skipped for their types)"},
    {"EmptyObject", "/empty", false, "answered no values"},
    {"NumberOutOfRange", "/huge-number", false, "out of range"},
    {"NulByte", "/nul", false, "NUL byte"},
    {"DeepNesting", "/deep", false, "deeper than 64"},
    {"HugeBody", "/huge", false, "larger than 1048576 bytes"},
    {"EndlessChunkedBody", "/endless", false, "larger than 1048576 bytes"},
    {"TricklingHeaders", "/trickle-headers", false, "no complete answer within 0.5 s"},
    {"TricklingChunkSizes", "/trickle-chunk-size", false, "no complete answer within 0.5 s"},
    {"TricklingBody", "/trickle-body", false, "no complete answer within 0.5 s"},
    {"NoHeaderAtAll", "/silent", false, "request failed"},
    {"ServerError", "/500", false, "HTTP 500"},
    {"Redirect", "/redirect", false, "HTTP 302"},
    {"ClosedMidBody", "/cut", false, "request failed"},
    {"NotHttp", "/garbage", false, "request failed"},
    {"SlowClose", "/slow-close", true, ""},
    {"Good", "/ok", true, ""},
};

class RemoteConfigMalformedTest : public ServiceDataDirTest, public ::testing::WithParamInterface<MalformedCase> {
 protected:
  void SetUp() override {
    ServiceDataDirTest::SetUp();
    server = std::make_unique<MisbehavingServer>();
    // A fatal failure here keeps the test body from running against a server that never started.
    ASSERT_GT(server->port(), 0);
    const std::string good = R"({"a":"server","n":3})";
    server->On("/ok", Answer(Ok(good)));
    server->On("/cache", Answer(Ok(R"({"a":"cached","kept":"yes"})")));
    server->On("/bad-json", Answer(Ok(R"({"a": tru)")));
    server->On("/list", Answer(Ok(R"(["a","b"])")));
    // Null, an object and an array make the three skipped values that the expected warning counts.
    server->On("/wrong-types", Answer(Ok(R"({"a":null,"b":{"c":"d"},"kept":[1]})")));
    server->On("/empty", Answer(Ok("{}")));
    // 1e400 is valid JSON grammar but exceeds the largest double, about 1.8e308.
    server->On("/huge-number", Answer(Ok(R"({"a":"x","n":1e400})")));
    server->On("/nul", Answer(Ok(std::string(R"({"a":"x"})") + '\0' + R"({"b":"y"})")));
    // The brackets balance and the 200000 bytes stay under the size limit, so only the depth can
    // be refused.
    server->On("/deep", Answer(Ok(std::string(100000, '[') + std::string(100000, ']'))));
    // 2 << 20 is 2097152 bytes of text, twice the 1048576 limit.
    server->On("/huge", Answer(Ok(R"({"a":")" + std::string(2 << 20, 'x') + R"("})")));
    server->On("/endless", [](MisbehavingServer& s, int fd) {
      if (!s.Send(fd, "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n")) return;
      // Each chunk carries 0x4000 = 16384 bytes, so 64 chunks reach the 1048576 limit and the 65th
      // passes it. The loop would stop at 64 MiB if the client kept reading.
      const std::string chunk = "4000\r\n" + std::string(0x4000, ' ') + "\r\n";
      for (int i = 0; i < 4096 && s.Send(fd, chunk); ++i) {
      }
    });
    server->On("/trickle-headers", [](MisbehavingServer& s, int fd) {
      s.Trickle(fd, "HTTP/1.1 200 OK\r\nX-Padding: " + std::string(1000, 'p') + "\r\n\r\n{}");
    });
    server->On("/trickle-chunk-size", [](MisbehavingServer& s, int fd) {
      if (!s.Send(fd, "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n")) return;
      // Zeros are valid hex digits, and the line end never comes, so the client keeps receiving
      // bytes without ever completing a chunk size.
      s.Trickle(fd, std::string(1000, '0'));
    });
    server->On("/trickle-body", [good](MisbehavingServer& s, int fd) {
      // The JSON alone is 20 bytes, about 2 s of trickling, so even it cannot be complete by the
      // 0.5 s deadline.
      const std::string padded = good + std::string(1000, ' ');
      if (!s.Send(fd, "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(padded.size()) + "\r\n\r\n")) return;
      s.Trickle(fd, padded);
    });
    server->On("/silent", [](MisbehavingServer& s, int fd) { s.Hold(fd, 20000ms); });
    // The body is well-formed JSON of exactly 13 bytes, so only the status can make the fetch
    // fail.
    server->On("/500", Answer("HTTP/1.1 500 Internal Server Error\r\nContent-Length: 13\r\n\r\n{\"a\":\"error\"}"));
    // The target would answer good values. Following the redirect would therefore end in Success
    // and show up as a failed expectation.
    server->On("/redirect", Answer("HTTP/1.1 302 Found\r\nLocation: http://127.0.0.1:" +
                                   std::to_string(server->port()) + "/ok\r\nContent-Length: 0\r\n\r\n"));
    // Promises 100 bytes but sends 9 before the server ends its side.
    server->On("/cut", Answer("HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\n{\"a\":\"cut"));
    server->On("/garbage", Answer("this is not HTTP at all\r\n\r\n"));
    // The complete body is followed by an open connection, so the client must finish by
    // Content-Length; waiting for the close would run into its timeout.
    server->On("/slow-close", [good](MisbehavingServer& s, int fd) {
      if (s.Send(fd, Ok(good))) s.Hold(fd, 20000ms);
    });
  }

  void TearDown() override {
    server.reset();
    ServiceDataDirTest::TearDown();
  }

  std::string Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(server->port()) + path;
  }

  // One fetch then activate, as the remote settings handler does.
  std::optional<RemoteFetchResult> FetchAndActivate(RemoteConfigService& config) {
    std::optional<RemoteFetchResult> result;
    config.FetchAsync(0.0, [&](RemoteFetchResult r) { result = r; });
    // The first Pump sets the queued fetch going, the wait lets the download end, and the second
    // Pump delivers the result to the callback.
    config.Pump();
    // A guard against a hang, far above the deadline; nothing here is timed.
    EXPECT_TRUE(config.WaitForDownloads(30.0));
    config.Pump();
    config.ActivateAsync([](bool) {});
    config.Pump();
    return result;
  }

  std::unique_ptr<MisbehavingServer> server;
};

TEST_P(RemoteConfigMalformedTest, EndsAsItMustAndAFailureKeepsTheCachedValues) {
  const MalformedCase& c = GetParam();
  // An earlier run fetched good values: they are the cache.
  {
    // This service is destroyed at the end of the block, so the one under test can learn the
    // cached values only from the data directory.
    RemoteConfigService earlier(dir / "data", Clock());
    ASSERT_TRUE(earlier.SetSource(Url("/cache")).ok);
    ASSERT_EQ(FetchAndActivate(earlier)->status, RemoteFetchStatus::Success);
  }
  RemoteConfigService config(dir / "data", Clock());
  config.SetRequestTimeout(kTimeout);
  ASSERT_EQ(config.GetValue("a").value, "cached");
  // The source is expected to be accepted even for misbehaving paths; the trouble has to show in
  // the fetch.
  ASSERT_TRUE(config.SetSource(Url(c.path)).ok);
  const auto result = FetchAndActivate(config);
  ASSERT_TRUE(result.has_value()) << "the fetch never ended";
  if (c.succeeds) {
    EXPECT_EQ(result->status, RemoteFetchStatus::Success);
    EXPECT_EQ(config.GetValue("a").value, "server");
    EXPECT_EQ(config.GetValue("n").value, "3");
  } else {
    EXPECT_EQ(result->status, RemoteFetchStatus::Failure);
    EXPECT_EQ(result->failureReason, RemoteFailureReason::Error);
    EXPECT_TRUE(Logged(LogLevel::Warning, c.logged)) << "expected a warning holding: " << c.logged;
    EXPECT_EQ(config.GetValue("a").value, "cached");
    // No failing answer holds a usable "kept", so finding it shows that the cached set survived
    // whole.
    EXPECT_EQ(config.GetValue("kept").value, "yes");
  }
  // The next run, offline, starts from what this one kept.
  RemoteConfigService next(dir / "data", Clock());
  EXPECT_EQ(next.GetValue("a").value, c.succeeds ? "server" : "cached");
}

// The deadline runs from the request: one queued behind a trickling download
// ends at its own deadline too, not one deadline later.
TEST_F(RemoteConfigMalformedTest, AFetchQueuedBehindATricklingOneEndsAtItsOwnDeadline) {
  // A TEST_F on the parameterized fixture runs once, outside the case table, and must not call
  // GetParam.
  RemoteConfigService config(dir / "data", Clock());
  config.SetRequestTimeout(kTimeout);
  ASSERT_TRUE(config.SetSource(Url("/trickle-headers")).ok);
  std::vector<RemoteFetchResult> results;
  config.FetchAsync(0.0, [&](RemoteFetchResult r) { results.push_back(r); });
  config.FetchAsync(0.0, [&](RemoteFetchResult r) { results.push_back(r); });
  config.Pump();
  EXPECT_TRUE(config.WaitForDownloads(30.0));
  config.Pump();
  ASSERT_EQ(results.size(), 2u);
  for (const RemoteFetchResult& r : results) EXPECT_EQ(r.status, RemoteFetchStatus::Failure);
  for (LogLine& line : log.TakeLines()) lines.push_back(std::move(line));
  int timedOut = 0;
  for (const LogLine& line : lines) timedOut += line.text.find("no complete answer within 0.5 s") != std::string::npos;
  // The count matters because a second fetch failing for another reason would still satisfy the
  // status check above.
  EXPECT_EQ(timedOut, 2);
}

// The case names become part of the test names, so they must be unique and hold only letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Answers, RemoteConfigMalformedTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<MalformedCase>& info) { return info.param.name; });

}  // namespace
}  // namespace engine
