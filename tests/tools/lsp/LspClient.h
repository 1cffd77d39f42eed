#pragma once

#include <sys/types.h>

#include <deque>
#include <nlohmann/json.hpp>
#include <string>

// A Language Server Protocol client for tests: starts the real "qmtool lsp" process with
// pipes for its standard streams and speaks the protocol to it. Every wait has a deadline, so
// a server that does not answer fails the test instead of hanging it.
class LspClient {
 public:
  using Json = nlohmann::json;

  explicit LspClient(const std::string& definitionPath);
  ~LspClient();
  LspClient(const LspClient&) = delete;
  LspClient& operator=(const LspClient&) = delete;

  // "initialize" and "initialized"; the answer to "initialize".
  Json Initialize();
  // Sends a request and gives the whole response message (with "result" or "error").
  Json Request(const std::string& method, const Json& params);
  void Notify(const std::string& method, const Json& params);
  // The next notification of the method, in arrival order.
  Json WaitFor(const std::string& method);
  // The response to the request with this id.
  Json WaitForResponse(const Json& id);
  void SendRaw(const std::string& bytes);
  void SendFrame(const std::string& body);

  // Closes the server's input and waits for it to end: its exit status (-1 on a timeout).
  int CloseAndWait();
  // The server's process id, while it runs.
  pid_t Pid() const { return pid_; }
  // What the server wrote on standard error, once it ended.
  const std::string& Errors() const { return errors_; }

  // A document's URI and the didOpen of its text.
  static std::string UriOf(const std::string& path);
  void Open(const std::string& path, const std::string& text);
  void Change(const std::string& path, const std::string& text, int version);

 private:
  Json ReadMessage();
  bool ReadMore(std::string& into, int fd);

  pid_t pid_ = -1;
  int input_ = -1;   // the server's standard input
  int output_ = -1;  // its standard output
  int errorFd_ = -1;
  std::string buffer_;
  std::string errors_;
  std::deque<Json> notifications_;
  std::deque<Json> responses_;
  int nextId_ = 1;
};
