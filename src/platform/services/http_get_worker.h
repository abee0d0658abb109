#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace httplib {
class Client;
}

namespace engine {

struct HttpGetRequest {
  std::string origin;  // "http://host:port" or "https://host:port"
  std::string target;  // "/path?query"
  // The whole request, from Submit to its result, whatever the server does
  // (also a server that trickles its header or body a byte at a time).
  double timeoutSeconds = 5.0;
  std::size_t maxBytes = 1 << 20;     // a longer body fails the request
};

struct HttpGetResult {
  std::uint64_t id = 0;
  bool ok = false;     // status 200 and the whole body within the limits
  int status = 0;      // HTTP status, 0 when none arrived
  std::string body;
  std::string error;   // why it failed, fit for the log
};

// Runs HTTP GET requests one after another on its own thread. Results are
// collected by the owner's thread with TakeFinished(); nothing is called back
// from the worker. Every request has one deadline, its timeout after Submit: a
// watchdog thread finishes a request that is still queued or under way then
// with a timeout result and shuts its connection, and an answer that arrives
// later is dropped. Destruction aborts the request under way, drops the
// queued ones and joins the threads; it can wait for a connection attempt to
// end, which takes at most the request's timeout.
class HttpGetWorker {
 public:
  HttpGetWorker();
  ~HttpGetWorker();
  HttpGetWorker(const HttpGetWorker&) = delete;
  HttpGetWorker& operator=(const HttpGetWorker&) = delete;

  std::uint64_t Submit(HttpGetRequest request);
  // Finished requests, in the order they finished.
  std::vector<HttpGetResult> TakeFinished();
  // Blocks until every submitted request has its result, or maxSeconds of
  // wall time have passed; true when none is waiting. For tests and the
  // automation driver.
  bool WaitIdle(double maxSeconds);

 private:
  using Clock = std::chrono::steady_clock;
  struct Pending {
    std::uint64_t id = 0;
    HttpGetRequest request;
    Clock::time_point deadline;
  };

  void Run();
  void Watch();
  HttpGetResult Get(const Pending& pending);
  void Deliver(HttpGetResult result);  // under mutex_
  bool Idle() const;                   // under mutex_

  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable watch_;
  std::condition_variable idle_;
  std::deque<Pending> queue_;
  std::vector<HttpGetResult> finished_;
  std::uint64_t nextId_ = 1;
  std::uint64_t activeId_ = 0;         // the request under way, 0 when none
  Clock::time_point activeDeadline_;
  double activeTimeout_ = 0.0;
  bool activeDelivered_ = false;       // the watchdog already gave its result
  bool stopping_ = false;
  // The client under way, so that the watchdog and destruction can shut its
  // connection. Its own lock: stopping a client can wait for a connection
  // attempt, which must not hold up TakeFinished().
  std::mutex clientMutex_;
  httplib::Client* client_ = nullptr;
  std::uint64_t clientId_ = 0;
  std::thread thread_;
  std::thread watchdog_;
};

}  // namespace engine
