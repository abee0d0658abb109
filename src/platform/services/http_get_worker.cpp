/*
 * Runs HTTP GET requests one at a time on a worker thread, while a watchdog thread holds each to a
 * deadline set at submission. Submit queues a request, Run takes it and calls Get, and the result
 * goes through Deliver to the list that TakeFinished empties. Whichever thread answers first wins,
 * so a request gets at most one result. mutex_ guards the queue, the results and the active
 * request's state; clientMutex_ guards the pointer to the live client. Where both are held,
 * clientMutex_ is taken first.
 */
#include "platform/services/http_get_worker.h"

#include "platform/services/http_library.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <exception>
#include <optional>

namespace engine {

namespace {

// Splits 2.5 into 2 s and 500000 µs. The negated test also catches NaN, which a plain "<= 0" would
// let through.
void SplitSeconds(double seconds, time_t& whole, time_t& micro) {
  if (!(seconds > 0.0)) seconds = 0.001;
  whole = static_cast<time_t>(seconds);
  micro = static_cast<time_t>(std::lround((seconds - static_cast<double>(whole)) * 1e6));
}

// A zero, negative or non-finite timeout becomes 1 ms, so the request fails quickly and the
// deadline arithmetic never sees NaN or infinity.
double TimeoutOf(const HttpGetRequest& request) {
  return request.timeoutSeconds > 0.0 && std::isfinite(request.timeoutSeconds) ? request.timeoutSeconds : 0.001;
}

std::string SecondsText(double seconds) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%g", seconds);
  return buffer;
}

HttpGetResult TimedOut(std::uint64_t id, const HttpGetRequest& request) {
  HttpGetResult result;
  result.id = id;
  result.error = "request failed: no complete answer within " + SecondsText(TimeoutOf(request)) + " s";
  return result;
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

// Both threads start in the initializer list, so the members they use must be declared before them
// in the class.
HttpGetWorker::HttpGetWorker() : thread_([this] { Run(); }), watchdog_([this] { Watch(); }) {}

// Requests still queued are dropped without a result. mutex_ is released before clientMutex_ is
// taken, to respect the lock order in Get. Both threads must be joined before the members they use
// are destroyed.
HttpGetWorker::~HttpGetWorker() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
    queue_.clear();
  }
  wake_.notify_all();
  watch_.notify_all();
  {
    std::lock_guard<std::mutex> lock(clientMutex_);
    if (client_) client_->stop();
  }
  if (watchdog_.joinable()) watchdog_.join();
  if (thread_.joinable()) thread_.join();
}

std::uint64_t HttpGetWorker::Submit(HttpGetRequest request) {
  std::uint64_t id = 0;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    id = nextId_++;
    Pending pending;
    pending.id = id;
    // The deadline includes time spent in the queue: with a 5 s timeout, a request that waits 3 s
    // behind another has 2 s left. It must be computed before the request is moved away below.
    pending.deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                          std::chrono::duration<double>(TimeoutOf(request)));
    pending.request = std::move(request);
    queue_.push_back(std::move(pending));
  }
  wake_.notify_one();
  // The new deadline may be earlier than the one the watchdog is sleeping towards.
  watch_.notify_all();
  return id;
}

// Results come in order of delivery, not submission: a queued request with a short timeout can be
// answered before the one under way.
std::vector<HttpGetResult> HttpGetWorker::TakeFinished() {
  std::lock_guard<std::mutex> lock(mutex_);
  std::vector<HttpGetResult> out;
  out.swap(finished_);
  return out;
}

// The caller must hold mutex_. An active request already answered by the watchdog counts as idle,
// although the worker may still be inside Get.
bool HttpGetWorker::Idle() const { return queue_.empty() && (activeId_ == 0 || activeDelivered_); }

bool HttpGetWorker::WaitIdle(double maxSeconds) {
  std::unique_lock<std::mutex> lock(mutex_);
  const auto limit = std::chrono::duration<double>(maxSeconds > 0.0 ? maxSeconds : 0.0);
  return idle_.wait_for(lock, limit, [this] { return Idle(); });
}

// The caller must hold mutex_. Waiters woken here test Idle only once it is released, so callers
// can update the queue or activeDelivered_ after this call.
void HttpGetWorker::Deliver(HttpGetResult result) {
  if (!result.ok) result.body.clear();
  finished_.push_back(std::move(result));
  idle_.notify_all();
}

void HttpGetWorker::Run() {
  std::unique_lock<std::mutex> lock(mutex_);
  while (true) {
    wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
    if (stopping_) break;
    Pending pending = std::move(queue_.front());
    queue_.pop_front();
    activeId_ = pending.id;
    activeDeadline_ = pending.deadline;
    activeTimeout_ = TimeoutOf(pending.request);
    activeDelivered_ = false;
    watch_.notify_all();
    // The lock is dropped for the transfer so that Submit, TakeFinished and the watchdog can go on
    // meanwhile.
    lock.unlock();
    HttpGetResult result = Get(pending);
    lock.lock();
    // Past the deadline the watchdog has answered already: this one is dropped.
    if (!activeDelivered_ && !stopping_) Deliver(std::move(result));
    activeId_ = 0;
    activeDelivered_ = false;
    idle_.notify_all();
    watch_.notify_all();
  }
  activeId_ = 0;
  idle_.notify_all();
}

// Waits for the earliest deadline of the requests still without a result and
// answers for each that passes it. The request under way also gets its
// connection shut, again every few milliseconds until the worker lets it go,
// since a shut issued while it is still connecting does not stick.
void HttpGetWorker::Watch() {
  std::unique_lock<std::mutex> lock(mutex_);
  while (!stopping_) {
    const Clock::time_point now = Clock::now();
    // Timeouts differ between requests, so the queue is not in deadline order and has to be
    // scanned whole.
    for (auto it = queue_.begin(); it != queue_.end();) {
      if (it->deadline > now) {
        ++it;
        continue;
      }
      Deliver(TimedOut(it->id, it->request));
      it = queue_.erase(it);
    }
    if (activeId_ != 0 && !activeDelivered_ && activeDeadline_ <= now) {
      HttpGetResult result;
      result.id = activeId_;
      result.error = "request failed: no complete answer within " + SecondsText(activeTimeout_) + " s";
      Deliver(std::move(result));
      activeDelivered_ = true;
    }
    if (activeId_ != 0 && activeDelivered_) {
      // Get takes mutex_ while holding clientMutex_, so taking them the other way round here could
      // deadlock. The worker may move on to another request in the gap, hence the id check before
      // stop.
      const std::uint64_t id = activeId_;
      lock.unlock();
      {
        std::lock_guard<std::mutex> clientLock(clientMutex_);
        if (client_ && clientId_ == id) client_->stop();
      }
      lock.lock();
      watch_.wait_for(lock, std::chrono::milliseconds(20));
      continue;
    }
    std::optional<Clock::time_point> next;
    if (activeId_ != 0) next = activeDeadline_;
    for (const Pending& pending : queue_)
      if (!next || pending.deadline < *next) next = pending.deadline;
    // Waking early or without cause is harmless, as the loop works out the deadlines afresh.
    if (next) watch_.wait_until(lock, *next); else watch_.wait(lock);
  }
}

HttpGetResult HttpGetWorker::Get(const Pending& pending) {
  const HttpGetRequest& request = pending.request;
  HttpGetResult result;
  result.id = pending.id;
  try {
    httplib::Client client(request.origin);
    time_t seconds = 0;
    time_t micros = 0;
    // Connecting, reading and writing each get the full timeout, so together they could exceed it;
    // the deadline bounds the total.
    SplitSeconds(TimeoutOf(request), seconds, micros);
    client.set_connection_timeout(seconds, micros);
    client.set_read_timeout(seconds, micros);
    client.set_write_timeout(seconds, micros);
    client.set_follow_location(false);
    client.set_keep_alive(false);

    {
      // Checking the flags and publishing the client under one hold of clientMutex_ leaves no gap:
      // either the cancellation is seen here, or the canceling thread finds client_ set and can
      // stop it.
      std::lock_guard<std::mutex> clientLock(clientMutex_);
      {
        std::lock_guard<std::mutex> lock(mutex_);
        if (stopping_ || activeDelivered_) {
          result.error = "request canceled";
          return result;
        }
      }
      client_ = &client;
      clientId_ = pending.id;
    }
    // Clears client_ before the client goes, also when an exception unwinds.
    struct ClientReset {
      HttpGetWorker& worker;
      ~ClientReset() {
        std::lock_guard<std::mutex> lock(worker.clientMutex_);
        worker.client_ = nullptr;
        worker.clientId_ = 0;
      }
    } clientReset{*this};

    // The body stops at the deadline here too; the watchdog covers the rest.
    const Clock::time_point deadline = pending.deadline;
    // A handler that returns false makes the library report a mere cancellation, so the real
    // reason is kept here and looked at first below.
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
      // Tested before appending, so the body never outgrows maxBytes: with a limit of 1000 and 900
      // held, a chunk of 100 is accepted and one of 101 ends the transfer.
      if (result.body.size() + length > request.maxBytes) {
        stopReason = "the answer is larger than " + std::to_string(request.maxBytes) + " bytes";
        return false;
      }
      if (Clock::now() > deadline) {
        stopReason = "request failed: no complete answer within " + SecondsText(TimeoutOf(request)) + " s";
        return false;
      }
      result.body.append(data, length);
      return true;
    };
    httplib::Result response = client.Get(request.target, onResponse, onContent);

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
  // Chunks received before a failure are discarded, so a failed result never carries a partial
  // body.
  if (!result.ok) result.body.clear();
  return result;
}

}  // namespace engine
