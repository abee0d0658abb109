#pragma once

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
  double timeoutSeconds = 5.0;        // for the connection, each read, and the whole body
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
// from the worker. Destruction aborts the request under way, drops the queued
// ones and joins the thread; it can wait for a connection attempt to end,
// which takes at most the request's timeout.
class HttpGetWorker {
 public:
  HttpGetWorker();
  ~HttpGetWorker();
  HttpGetWorker(const HttpGetWorker&) = delete;
  HttpGetWorker& operator=(const HttpGetWorker&) = delete;

  std::uint64_t Submit(HttpGetRequest request);
  // Finished requests, in the order they finished.
  std::vector<HttpGetResult> TakeFinished();
  // Blocks until no request is queued or running, or maxSeconds of wall time
  // have passed; true when idle. For tests and the automation driver.
  bool WaitIdle(double maxSeconds);

 private:
  void Run();
  HttpGetResult Get(std::uint64_t id, const HttpGetRequest& request);

  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable idle_;
  std::deque<std::pair<std::uint64_t, HttpGetRequest>> queue_;
  std::vector<HttpGetResult> finished_;
  std::uint64_t nextId_ = 1;
  bool running_ = false;   // a request is under way
  bool stopping_ = false;
  httplib::Client* active_ = nullptr;  // the client under way, so that destruction can abort it
  std::thread thread_;
};

}  // namespace engine
