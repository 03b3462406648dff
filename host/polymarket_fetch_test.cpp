// `fetch_polymarket` against a loopback fixture server speaking plain HTTP/1.1.
#include "host/polymarket_fetch.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <functional>
#include <mutex>
#include <filesystem>
#include <thread>

#include "host/sidecar/child_process.h"

using namespace orvane;
using namespace std::chrono_literals;

namespace {

// Builds a complete HTTP/1.1 reply whose Content-Length is the body's byte count, e.g. 2 for "[]".
// `extra` must be whole header lines ending in CRLF; they go before "Connection: close".
std::string response(const std::string& status, const std::string& body, const std::string& extra = "") {
  return "HTTP/1.1 " + status + "\r\nContent-Type: application/json\r\nContent-Length: " +
         std::to_string(body.size()) + "\r\n" + extra + "Connection: close\r\n\r\n" + body;
}

// Answers each connection from a table keyed by request target; "" keeps the connection open and silent.
class FixtureServer {
 public:
  // Binding loopback with port 0 lets the kernel pick a free port, read back by getsockname for
  // `origin()`. The serving thread starts last, once `listen_fd_` and `port_` are set.
  explicit FixtureServer(std::function<std::string(const std::string& target)> answer) : answer_(std::move(answer)) {
    listen_fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(listen_fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    ::listen(listen_fd_, 16);
    socklen_t len = sizeof addr;
    ::getsockname(listen_fd_, reinterpret_cast<sockaddr*>(&addr), &len);
    port_ = ntohs(addr.sin_port);
    thread_ = std::thread([this] { serve(); });
  }
  // `serve()` sees `stop_` within one 50 ms poll period, so the join returns quickly; held
  // descriptors are closed only after the thread has ended, as it appends to `held_` without the
  // mutex.
  ~FixtureServer() {
    stop_ = true;
    thread_.join();
    for (int fd : held_) ::close(fd);
    ::close(listen_fd_);
  }
  std::string origin() const { return "http://127.0.0.1:" + std::to_string(port_); }
  // A copy taken under the mutex, since the serving thread may still be appending; each entry is a
  // raw request head up to and including the blank line.
  std::vector<std::string> requests() {
    std::lock_guard lock(mutex_);
    return requests_;
  }

 private:
  // Handles one connection at a time: read the head, record it, answer by request target, close.
  // Polling with a 50 ms time-out instead of blocking in accept lets the destructor stop the loop.
  void serve() {
    while (!stop_) {
      pollfd p{listen_fd_, POLLIN, 0};
      if (::poll(&p, 1, 50) <= 0) continue;
      int fd = ::accept4(listen_fd_, nullptr, nullptr, SOCK_CLOEXEC);
      if (fd < 0) continue;
      std::string head;
      char buf[4096];
      // Only the head is read, as a GET carries no body; a peer that closes early ends the loop
      // with whatever arrived.
      while (head.find("\r\n\r\n") == std::string::npos) {
        ssize_t n = ::recv(fd, buf, sizeof buf, 0);
        if (n <= 0) break;
        head.append(buf, static_cast<size_t>(n));
      }
      {
        std::lock_guard lock(mutex_);
        requests_.push_back(head);
      }
      // The target lies between the first two spaces of the request line: "GET /events?limit=2
      // HTTP/1.1" gives "/events?limit=2".
      auto sp1 = head.find(' '), sp2 = head.find(' ', sp1 + 1);
      std::string reply = answer_(head.substr(sp1 + 1, sp2 - sp1 - 1));
      // An empty answer leaves the socket open and silent, so the client waits out its own
      // time-out; the descriptor is kept until destruction.
      if (reply.empty()) {
        held_.push_back(fd);
        continue;
      }
      ::send(fd, reply.data(), reply.size(), MSG_NOSIGNAL);
      ::close(fd);
    }
  }
  std::function<std::string(const std::string&)> answer_;
  int listen_fd_ = -1;
  std::uint16_t port_ = 0;
  std::thread thread_;
  std::atomic<bool> stop_{false};
  std::mutex mutex_;
  std::vector<std::string> requests_;
  std::vector<int> held_;
};

// Every target ends in "?" even when the params are empty, so the table matches that exact form.
// An unmatched target gets 418 with the target in the body, which shows up in the failing
// expectation.
std::string fixture_answer(const std::string& target) {
  // 2000 bytes, above the 1024-byte limit set in the fixture test, so both the sized and the
  // chunked answer exceed it.
  const std::string big(2000, 'x');
  if (target == "/events?limit=2&active=true") return response("200 OK", R"([{"id":"1"},{"id":"2"}])");
  if (target == "/markets?" || target == "/eventsfoo?" || target == "/tags/12?") return response("200 OK", "[]");
  // For known codes the expected errors carry the standard reason ("Not Found", "Too Many
  // Requests"), not the server's text; the unknown 599 keeps "Custom Reason".
  if (target == "/markets/gone?") return response("404 Nope", R"({"error":"not found"})");
  if (target == "/events/busy?") return response("429 Slow Down", "");
  if (target == "/events/odd-status?") return response("599 Custom Reason", "");
  // The 302 must come back as an error; the later check that no request names "/events/secret"
  // confirms the Location was never followed.
  if (target == "/events/moved?") return response("302 Found", "", "Location: /events/secret?\r\n");
  if (target == "/events/hang?") return "";
  // A lone \xE9 is invalid UTF-8 and must become U+FFFD (EF BF BD), while \xC3\xA9 is a valid
  // sequence and passes unchanged.
  if (target == "/events/latin1?") return response("200 OK", "{\"name\":\"caf\xE9 \xC3\xA9\"}");
  if (target == "/events/big?") return response("200 OK", big);
  if (target == "/events/big-chunked?")
    return "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\nConnection: close\r\n\r\n7d0\r\n" + big + "\r\n0\r\n\r\n";
  // An error status is reported by its status line even when its body is over the limit.
  if (target == "/markets/big-error?") return response("500 Internal Server Error", big);
  // Declares 100 bytes, sends 11, then closes, so reading the body must fail.
  if (target == "/events/cut?") return "HTTP/1.1 200 OK\r\nContent-Length: 100\r\nConnection: close\r\n\r\n{\"partial\":";
  return response("418 I'm a teapot", "unexpected target " + target);
}

}  // namespace

// The first segment must equal one of the three names exactly and with the same case, so
// "eventsadmin", "tags.json" and "Events" fail. "%20" passes after the first segment, but encoded
// dots, slashes and backslashes fail anywhere.
TEST(PolymarketPath, AllowsTheThreeApiFamiliesAndNothingThatCouldSteerTheRequest) {
  const std::vector<std::pair<std::string, std::optional<std::string>>> cases{
      {"events", "events"}, {"///events/12", "events/12"}, {"markets/", "markets/"}, {"tags/12/related", "tags/12/related"},
      {"markets/slug.with.dots", "markets/slug.with.dots"}, {"tags", "tags"}, {"events/a%20b", "events/a%20b"},
      {"eventsadmin", std::nullopt}, {"eventsfoo/x", std::nullopt}, {"markets-admin", std::nullopt},
      {"tags.json", std::nullopt}, {"events%20x", std::nullopt},
      {"", std::nullopt}, {"/", std::nullopt}, {"users", std::nullopt}, {"Events", std::nullopt},
      {"../events", std::nullopt}, {"events/../../admin", std::nullopt}, {"events/..", std::nullopt},
      {"events\\..\\x", std::nullopt}, {"events/%2e%2e/x", std::nullopt}, {"events%2E", std::nullopt},
      {"events%2fadmin", std::nullopt}, {"events%2F", std::nullopt}, {"events%5Cx", std::nullopt},
      {"events?x=1", std::nullopt}, {"events#frag", std::nullopt}, {"events\r\nHost: evil", std::nullopt},
      {std::string("events\0x", 8), std::nullopt}, {"events\x7f", std::nullopt}, {"events\tx", std::nullopt},
  };
  for (const auto& [path, expected] : cases) EXPECT_EQ(polymarket_request_path(path), expected) << path;
}

// The variable is cleared before and after, so the result does not depend on the environment the
// test was started with. `PolymarketFetchOptions{}` reads it again on each construction, so it
// picks up the override.
TEST(PolymarketFetch, BaseAddressComesFromTheEnvironmentOverride) {
  ::unsetenv(kPolymarketBaseUrlEnv);
  EXPECT_EQ(polymarket_base_url(), "https://gamma-api.polymarket.com");
  ::setenv(kPolymarketBaseUrlEnv, "http://127.0.0.1:9/", 1);
  EXPECT_EQ(polymarket_base_url(), "http://127.0.0.1:9");
  EXPECT_EQ(PolymarketFetchOptions{}.base_url, "http://127.0.0.1:9");
  ::unsetenv(kPolymarketBaseUrlEnv);
}

TEST(PolymarketFetch, AnswersAndErrorsAgainstTheFixture) {
  FixtureServer server(fixture_answer);
  // The slash appended and then popped leaves the bare origin. A 1024-byte limit makes the error
  // text read "1 KiB".
  PolymarketFetchOptions options{.base_url = server.origin() + "/", .timeout = 10s, .max_body_bytes = 1024};
  options.base_url.pop_back();

  struct Case {
    std::string path, params;
    std::expected<std::string, std::string> expected;
  };
  // An `unexpected` compares equal to an `expected` holding the same error text.
  const auto fail = [](std::string text) { return std::unexpected(std::move(text)); };
  const std::vector<Case> cases{
      {"//events", "limit=2&active=true", R"([{"id":"1"},{"id":"2"}])"},
      {"markets", "", "[]"},
      {"eventsfoo", "", fail("Invalid Polymarket path")},
      {"/tags/12", "", "[]"},
      {"markets/gone", "", fail("Polymarket HTTP 404 Not Found")},
      {"events/busy", "", fail("Polymarket HTTP 429 Too Many Requests")},
      {"events/odd-status", "", fail("Polymarket HTTP 599 Custom Reason")},
      {"events/moved", "", fail("Polymarket HTTP 302 Found")},
      {"events/latin1", "", "{\"name\":\"caf\xEF\xBF\xBD \xC3\xA9\"}"},
      {"events/big", "", fail("Read body failed: the answer is larger than 1 KiB; ask for fewer items")},
      {"events/big-chunked", "", fail("Read body failed: the answer is larger than 1 KiB; ask for fewer items")},
      {"markets/big-error", "", fail("Polymarket HTTP 500 Internal Server Error")},
      {"users", "", fail("Invalid Polymarket path")},
      {"events/../admin", "", fail("Invalid Polymarket path")},
  };
  // "//events" shows extra leading slashes dropped; "eventsfoo" is refused before sending, though
  // the fixture would have answered 200.
  for (const auto& c : cases) EXPECT_EQ(fetch_polymarket(c.path, c.params, options), c.expected) << c.path;

  // The query is passed as given, but it can never smuggle a header line into the request: any control
  // character is an argument error, and nothing is sent.
  const std::string params_error =
      "Invalid arguments for fetch_polymarket: \"params\" must not contain control characters (such as CR or LF)";
  // CR with LF, LF alone, tab, NUL, DEL and ESC; the NUL case is built with an explicit length of
  // 13 so the NUL byte is kept.
  const std::vector<std::string> refused{"limit=1\r\nX-Injected: yes", "limit=1\nX-Injected: yes", "a=1\tb",
                                        std::string("a=\0X-Injected", 13), "a=\x7f", "a=\x1b[0m"};
  for (const auto& params : refused)
    EXPECT_EQ(fetch_polymarket("events", params, options), fail(params_error)) << params;
  // Percent escapes and "+" contain no control characters, so the query passes as given.
  EXPECT_EQ(polymarket_params_error("q=caf%C3%A9&limit=5&tag=a+b"), std::nullopt);
  EXPECT_EQ(polymarket_params_error("q=caf\xC3\xA9"), std::nullopt);  // raw UTF-8 is not a control character

  auto cut = fetch_polymarket("events/cut", "", options);
  ASSERT_FALSE(cut.has_value());
  EXPECT_TRUE(cut.error().starts_with("Read body failed: ")) << cut.error();

  // Requests are recorded in arrival order, and only cases that passed validation reached the
  // server, so the first entry is the first case's request.
  const auto requests = server.requests();
  ASSERT_FALSE(requests.empty());
  EXPECT_TRUE(requests.front().starts_with("GET /events?limit=2&active=true HTTP/1.1\r\n")) << requests.front();
  EXPECT_NE(requests.front().find("\r\nAccept: application/json\r\n"), std::string::npos) << requests.front();
  for (const auto& r : requests) {
    // Refused paths and params, such as "events/../admin" and the "X-Injected" params, must leave
    // no trace in anything the server received.
    EXPECT_EQ(r.find("/events/secret"), std::string::npos) << "a redirect was followed";
    EXPECT_EQ(r.find("admin"), std::string::npos) << "a refused path reached the server";
    EXPECT_EQ(r.find("X-Injected"), std::string::npos);
  }
}

// Default options keep the 10-second limit; a silent server must fail near it, hence the window
// from 9 to 15 seconds.
TEST(PolymarketFetch, ConnectionFailuresAndTheTenSecondLimit) {
  FixtureServer server(fixture_answer);
  PolymarketFetchOptions options;
  options.base_url = server.origin();

  const auto began = std::chrono::steady_clock::now();
  auto hung = fetch_polymarket("events/hang", "", options);
  const auto waited = std::chrono::steady_clock::now() - began;
  ASSERT_FALSE(hung.has_value());
  EXPECT_TRUE(hung.error().starts_with("Polymarket fetch failed: Operation timed out after ")) << hung.error();
  EXPECT_GE(waited, 9s);
  EXPECT_LT(waited, 15s);

  // Port 1 on loopback is expected to refuse the connection.
  options.base_url = "http://127.0.0.1:1";  // nothing listens there
  auto refused = fetch_polymarket("events", "", options);
  ASSERT_FALSE(refused.has_value());
  EXPECT_TRUE(refused.error().starts_with("Polymarket fetch failed: ")) << refused.error();

  // A scheme other than http or https fails with the "Polymarket fetch failed: " prefix.
  options.base_url = "file:///etc";  // only http and https
  auto other_scheme = fetch_polymarket("events", "", options);
  ASSERT_FALSE(other_scheme.has_value());
  EXPECT_TRUE(other_scheme.error().starts_with("Polymarket fetch failed: ")) << other_scheme.error();
}

// A Node.js fixture serves TLS with a certificate the client has no reason to trust and prints its
// port as the first line on the pipe; stderr goes to the test's own descriptor 2.
TEST(PolymarketFetch, KeepsCertificateVerificationOn) {
  int out[2];
  ASSERT_EQ(::pipe2(out, O_CLOEXEC), 0);
  const std::filesystem::path fixtures = ORVANE_SIDECAR_FIXTURES;
  auto pid = spawn_group_leader(SpawnRequest{
      "/usr/bin/node", {(fixtures / "tls-fixture-server.mjs").string()}, {"PATH=/usr/bin:/bin"}, fixtures, out[1], 2});
  ::close(out[1]);
  ASSERT_TRUE(pid.has_value()) << pid.error();
  std::string port;
  char c;
  while (::read(out[0], &c, 1) == 1 && c != '\n') port += c;
  ASSERT_FALSE(port.empty());

  PolymarketFetchOptions options;
  options.base_url = "https://127.0.0.1:" + port;
  auto fetched = fetch_polymarket("events", "", options);
  // Killing the group before reading the rest closes the child's end of the pipe, so the read loop
  // below reaches end of file. An absent "request served" shows the handshake failed before any
  // request was handled.
  kill_group_and_reap(*pid);
  std::string served;
  while (::read(out[0], &c, 1) == 1) served += c;
  ::close(out[0]);
  ASSERT_FALSE(fetched.has_value()) << "a self-signed certificate was accepted";
  EXPECT_TRUE(fetched.error().starts_with("Polymarket fetch failed: ")) << fetched.error();
  EXPECT_NE(fetched.error().find("certificate"), std::string::npos) << fetched.error();
  EXPECT_EQ(served.find("request served"), std::string::npos);
}
