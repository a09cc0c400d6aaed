#pragma once
// A cpp-httplib server on 127.0.0.1 (a free port) for the network tests, with the answers they
// need: good, malformed, hung, trickling, oversized and image answers. Slow handlers end as soon
// as the server is stopped.

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

#include <httplib.h>

struct LocalServer {
  httplib::Server server;
  std::thread thread;
  int port = 0;
  std::atomic<bool> stopping{false};

  LocalServer() {
    server.Get("/hang", [this](const httplib::Request&, httplib::Response& res) {
      for (int i = 0; i < 1000 && !stopping; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
      res.set_content("{}", "application/json");
    });
    // One byte every 100 ms, with no end: no read times out, only the deadline can stop it.
    server.Get("/trickle", [this](const httplib::Request&, httplib::Response& res) {
      res.set_chunked_content_provider("application/json", [this](size_t, httplib::DataSink& sink) {
        if (stopping) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        sink.write(" ", 1);
        return true;
      });
    });
    // Oversized without announcing its length.
    server.Get("/endless", [this](const httplib::Request&, httplib::Response& res) {
      res.set_chunked_content_provider("application/json", [this](size_t, httplib::DataSink& sink) {
        static const std::string block(64 * 1024, ' ');
        if (stopping) return false;
        sink.write(block.data(), block.size());
        return true;
      });
    });
  }
  // Serves `body` at `path` with a 200 status.
  void Serve(const std::string& path, std::string body, std::string type = "application/json") {
    server.Get(path,
               [body = std::move(body), type](const httplib::Request&, httplib::Response& res) {
                 res.set_content(body, type.c_str());
               });
  }
  void Start() {
    port = server.bind_to_any_port("127.0.0.1");
    thread = std::thread([this] { server.listen_after_bind(); });
    while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  std::string Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port) + path;
  }
  // Ends the server thread. A derived server whose handlers or logger use its own members
  // calls this in its destructor: those members are gone before ~LocalServer runs.
  void Stop() {
    stopping = true;
    server.stop();
    if (thread.joinable()) thread.join();
  }
  ~LocalServer() { Stop(); }
};
