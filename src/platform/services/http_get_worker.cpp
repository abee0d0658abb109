/*
 * Performs blocking HTTP GETs on one background thread, so that Submit returns without waiting for
 * the network. Submit queues a numbered request and wakes Run, which takes requests in order,
 * calls Get with mutex_ released, and keeps each result in finished_ until TakeFinished swaps the
 * list out. The mutex guards the queue, the results, the flags and active_, the pointer through
 * which the destructor stops a transfer under way.
 */
#include "platform/services/http_get_worker.h"

#include "platform/services/http_library.h"

#include <chrono>
#include <cmath>
#include <exception>

namespace engine {

namespace {

// Splits 2.5 into 2 whole seconds and 500000 microseconds. Zero, negative and NaN all fail the
// test and become one millisecond, 0 and 1000.
void SplitSeconds(double seconds, time_t& whole, time_t& micro) {
  if (!(seconds > 0.0)) seconds = 0.001;
  whole = static_cast<time_t>(seconds);
  micro = static_cast<time_t>(std::lround((seconds - static_cast<double>(whole)) * 1e6));
}

std::string Describe(httplib::Error error) {
  switch (error) {
    case httplib::Error::Connection: return "could not connect";
    case httplib::Error::ConnectionTimeout: return "could not connect within the timeout";
    case httplib::Error::Read: return "no complete answer within the timeout, or the connection broke";
    case httplib::Error::Write: return "could not send the request";
    case httplib::Error::Canceled: return "canceled";
    case httplib::Error::SSLConnection: return "the TLS connection failed";
    case httplib::Error::SSLLoadingCerts: return "could not load the TLS certificates";
    case httplib::Error::SSLServerVerification: return "the server's TLS certificate could not be verified";
    case httplib::Error::Compression: return "could not decompress the answer";
    default: return httplib::to_string(error);
  }
}

}  // namespace

// thread_ is the last member declared, so the mutex, the queue and the flags exist before Run
// starts using them.
HttpGetWorker::HttpGetWorker() : thread_([this] { Run(); }) {}

HttpGetWorker::~HttpGetWorker() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
    queue_.clear();
    // Called under the mutex: Get clears active_ under the same mutex before its client is
    // destroyed, so the pointer is still valid here.
    if (active_) active_->stop();
  }
  wake_.notify_all();
  if (thread_.joinable()) thread_.join();
}

std::uint64_t HttpGetWorker::Submit(HttpGetRequest request) {
  std::uint64_t id = 0;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    id = nextId_++;
    queue_.emplace_back(id, std::move(request));
  }
  wake_.notify_one();
  return id;
}

std::vector<HttpGetResult> HttpGetWorker::TakeFinished() {
  std::lock_guard<std::mutex> lock(mutex_);
  std::vector<HttpGetResult> out;
  out.swap(finished_);
  return out;
}

bool HttpGetWorker::WaitIdle(double maxSeconds) {
  std::unique_lock<std::mutex> lock(mutex_);
  const auto limit = std::chrono::duration<double>(maxSeconds > 0.0 ? maxSeconds : 0.0);
  // The running_ test is needed because the request under way has already left queue_.
  return idle_.wait_for(lock, limit, [this] { return queue_.empty() && !running_; });
}

void HttpGetWorker::Run() {
  std::unique_lock<std::mutex> lock(mutex_);
  while (true) {
    wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
    if (stopping_) break;
    // The request is moved into this frame, so Get can use it unlocked while other threads change
    // queue_.
    auto [id, request] = std::move(queue_.front());
    queue_.pop_front();
    running_ = true;
    lock.unlock();
    HttpGetResult result = Get(id, request);
    lock.lock();
    running_ = false;
    // The result is stored before idle_ is notified, so after WaitIdle returns true TakeFinished
    // can collect it. During shutdown it is dropped.
    if (!stopping_) finished_.push_back(std::move(result));
    if (queue_.empty()) idle_.notify_all();
  }
  running_ = false;
  idle_.notify_all();
}

HttpGetResult HttpGetWorker::Get(std::uint64_t id, const HttpGetRequest& request) {
  HttpGetResult result;
  result.id = id;
  try {
    httplib::Client client(request.origin);
    time_t seconds = 0;
    time_t micros = 0;
    SplitSeconds(request.timeoutSeconds, seconds, micros);
    client.set_connection_timeout(seconds, micros);
    client.set_read_timeout(seconds, micros);
    client.set_write_timeout(seconds, micros);
    // A redirect is not followed, so a 302 ends as a failed result with status 302.
    client.set_follow_location(false);
    client.set_keep_alive(false);

    {
      std::lock_guard<std::mutex> lock(mutex_);
      // Destruction may have begun after Run released the mutex. active_ was still null then, so
      // stop() could not reach this client and the request has to end here.
      if (stopping_) {
        result.error = "request canceled";
        return result;
      }
      active_ = &client;
    }
    // Clears active_ before the client goes, also when an exception unwinds.
    struct ActiveReset {
      HttpGetWorker& worker;
      ~ActiveReset() {
        std::lock_guard<std::mutex> lock(worker.mutex_);
        worker.active_ = nullptr;
      }
    } activeReset{*this};

    // A server that trickles its body must not hold the worker past the timeout.
    const auto deadline = std::chrono::steady_clock::now() +
                          std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                              std::chrono::duration<double>(request.timeoutSeconds > 0.0 ? request.timeoutSeconds : 0.001));
    std::string stopReason;
    auto onResponse = [&](const httplib::Response& response) {
      result.status = response.status;
      if (response.status != 200) {
        stopReason = "the server answered HTTP " + std::to_string(response.status);
        return false;
      }
      return true;
    };
    auto onContent = [&](const char* data, std::size_t length) {
      // Checked before appending, so the body never grows past the limit: with 1048576 allowed and
      // 1048000 held, a block of 1000 bytes is refused.
      if (result.body.size() + length > request.maxBytes) {
        stopReason = "the answer is larger than " + std::to_string(request.maxBytes) + " bytes";
        return false;
      }
      // This runs only when data arrives; a silent server is left to the read timeout.
      if (std::chrono::steady_clock::now() > deadline) {
        stopReason = "the answer took longer than the timeout";
        return false;
      }
      result.body.append(data, length);
      return true;
    };
    httplib::Result response = client.Get(request.target, onResponse, onContent);

    // Our own reason comes first, because returning false from a handler also makes the library
    // report a failure, with a less useful cause.
    if (!stopReason.empty()) {
      result.error = stopReason;
    } else if (!response) {
      result.error = "request failed: " + Describe(response.error());
    } else {
      result.ok = true;
    }
  } catch (const std::exception& e) {
    result.ok = false;
    result.error = std::string("request failed: ") + e.what();
  } catch (...) {
    result.ok = false;
    result.error = "request failed";
  }
  // A failed result carries no partial body, but it keeps the status, such as 404.
  if (!result.ok) result.body.clear();
  return result;
}

}  // namespace engine
