/*
 * Starts the build's qmtool lsp as a child process whose three standard streams are pipes, and
 * speaks the Language Server Protocol to it in Content-Length frames. Messages go straight to the
 * child's input. Replies are read into buffer_, cut into frames, and each parsed message is
 * queued: notifications_ if it has a "method", responses_ otherwise. WaitFor and WaitForResponse
 * take messages from those queues, so messages arriving in any order are kept until asked for.
 * Each read waits at most kTimeoutMs. CloseAndWait ends the session by closing the child's input
 * and draining its output until it exits.
 */
#include "tools/lsp/LspClient.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>

// Passed to posix_spawn so that the server runs with the test's environment.
extern char** environ;

namespace {

// Bounds a single poll in ReadMore and the whole wait in CloseAndWait: 20 seconds.
constexpr int kTimeoutMs = 20000;

}  // namespace

// An empty definitionPath starts the server without --definition, so it picks its definition
// itself.
LspClient::LspClient(const std::string& definitionPath) {
  int in[2], out[2], err[2];
  if (pipe(in) != 0 || pipe(out) != 0 || pipe(err) != 0) throw std::runtime_error("pipe");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&actions, err[1], STDERR_FILENO);
  // In the child, the six original pipe ends are closed after the dup2 steps. Otherwise the server
  // would itself hold the write end of its input and never see end of input.
  for (int fd : {in[0], in[1], out[0], out[1], err[0], err[1]})
    posix_spawn_file_actions_addclose(&actions, fd);
  const std::string program = std::string(QM_BINARY_DIR) + "/bin/qmtool";
  std::vector<std::string> arguments = {program, "lsp"};
  if (!definitionPath.empty()) arguments.insert(arguments.end(), {"--definition", definitionPath});
  std::vector<char*> argv;
  // argv points into the strings of arguments, which must outlive the posix_spawn call.
  for (std::string& argument : arguments)
    argv.push_back(argument.data());
  argv.push_back(nullptr);
  const int spawned = posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // The parent keeps only its own three ends. Once the child ends, reads on output_ and errorFd_
  // then reach end of file.
  close(in[0]);
  close(out[1]);
  close(err[1]);
  input_ = in[1];
  output_ = out[0];
  errorFd_ = err[0];
  // A server that ended must not end the test with SIGPIPE.
  signal(SIGPIPE, SIG_IGN);
  if (spawned != 0) throw std::runtime_error("cannot start " + program);
}

// CloseAndWait is only reached while pid_ is positive, so a server already waited for is not
// waited for again.
LspClient::~LspClient() {
  if (pid_ > 0 && CloseAndWait() == -1) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  for (int fd : {input_, output_, errorFd_})
    if (fd >= 0) close(fd);
}

// write may take only part of the bytes, so the loop goes on from where it stopped. Since SIGPIPE
// is ignored, writing to a server that ended returns an error and throws here.
void LspClient::SendRaw(const std::string& bytes) {
  for (size_t sent = 0; sent < bytes.size();) {
    const ssize_t wrote = write(input_, bytes.data() + sent, bytes.size() - sent);
    if (wrote <= 0) throw std::runtime_error("the server's input is closed");
    sent += size_t(wrote);
  }
}

// The header counts the body's bytes (std::string::size), not characters.
void LspClient::SendFrame(const std::string& body) {
  SendRaw("Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body);
}

// The protocol wants the "initialized" notification after the answer to "initialize" and before
// other traffic.
LspClient::Json LspClient::Initialize() {
  const Json answer =
      Request("initialize", {{"processId", nullptr}, {"rootUri", nullptr}, {"capabilities", {}}});
  Notify("initialized", Json::object());
  return answer;
}

// Ids count up from 1 for each client, so every response can be matched to its request. Anything
// that arrives first is queued.
LspClient::Json LspClient::Request(const std::string& method, const Json& params) {
  const int id = nextId_++;
  SendFrame(Json{{"jsonrpc", "2.0"}, {"id", id}, {"method", method}, {"params", params}}.dump());
  return WaitForResponse(id);
}

void LspClient::Notify(const std::string& method, const Json& params) {
  SendFrame(Json{{"jsonrpc", "2.0"}, {"method", method}, {"params", params}}.dump());
}

// Queued notifications are searched oldest first, so an earlier one of the same method is returned
// before a later one. Responses read while waiting stay in responses_.
LspClient::Json LspClient::WaitFor(const std::string& method) {
  for (;;) {
    for (auto it = notifications_.begin(); it != notifications_.end(); ++it)
      if ((*it)["method"] == method) {
        Json found = std::move(*it);
        notifications_.erase(it);
        return found;
      }
    Json message = ReadMessage();
    (message.contains("method") ? notifications_ : responses_).push_back(std::move(message));
  }
}

// Ids are compared as JSON, so a null id finds the error answer to a body the server could not
// read an id from.
LspClient::Json LspClient::WaitForResponse(const Json& id) {
  for (;;) {
    for (auto it = responses_.begin(); it != responses_.end(); ++it)
      if ((*it)["id"] == id) {
        Json found = std::move(*it);
        responses_.erase(it);
        return found;
      }
    Json message = ReadMessage();
    (message.contains("method") ? notifications_ : responses_).push_back(std::move(message));
  }
}

// Throws when poll times out or fails. Returns false at end of file or on a read error; otherwise
// appends what was read.
bool LspClient::ReadMore(std::string& into, int fd) {
  pollfd ready{fd, POLLIN, 0};
  if (poll(&ready, 1, kTimeoutMs) <= 0) throw std::runtime_error("the server does not answer");
  char chunk[65536];
  const ssize_t got = read(fd, chunk, sizeof chunk);
  if (got <= 0) return false;
  into.append(chunk, size_t(got));
  return true;
}

// A Content-Length found past the first header end belongs to a later frame and is refused. For
// "Content-Length: 12\r\nContent-Type: x\r\n\r\n", the text after the 16-character prefix starts
// with "12", and stoul stops at the CR. Erasing the whole frame leaves buffer_ starting at the
// next one.
LspClient::Json LspClient::ReadMessage() {
  size_t headerEnd;
  while ((headerEnd = buffer_.find("\r\n\r\n")) == std::string::npos)
    if (!ReadMore(buffer_, output_)) throw std::runtime_error("the server's output ended");
  const size_t lengthAt = buffer_.find("Content-Length: ");
  if (lengthAt == std::string::npos || lengthAt > headerEnd)
    throw std::runtime_error("a frame without Content-Length");
  const size_t length = std::stoul(buffer_.substr(lengthAt + 16, headerEnd - lengthAt - 16));
  while (buffer_.size() < headerEnd + 4 + length)
    if (!ReadMore(buffer_, output_)) throw std::runtime_error("the server's output ended");
  Json message = Json::parse(buffer_.substr(headerEnd + 4, length));
  buffer_.erase(0, headerEnd + 4 + length);
  return message;
}

// Gives -1 when no server runs. Closing the input is the server's end-of-input signal.
int LspClient::CloseAndWait() {
  if (pid_ <= 0) return -1;
  if (input_ >= 0) {
    close(input_);
    input_ = -1;
  }
  // Drain the output and the errors so that the server never blocks on a full pipe.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kTimeoutMs);
  int status = 0;
  // Each pass checks without blocking whether the child ended, then waits up to 50 ms for output.
  // Output bytes are thrown away, while error bytes are kept.
  while (waitpid(pid_, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > deadline) return -1;
    pollfd ready[2] = {{output_, POLLIN, 0}, {errorFd_, POLLIN, 0}};
    if (poll(ready, 2, 50) > 0) {
      char chunk[65536];
      if (ready[0].revents & POLLIN) (void)!read(output_, chunk, sizeof chunk);
      if (ready[1].revents & POLLIN) {
        const ssize_t got = read(errorFd_, chunk, sizeof chunk);
        if (got > 0) errors_.append(chunk, size_t(got));
      }
    }
  }
  char chunk[65536];
  // Reads the rest of standard error until end of file, which comes because the child has exited
  // and the parent closed its write end.
  for (ssize_t got; (got = read(errorFd_, chunk, sizeof chunk)) > 0;)
    errors_.append(chunk, size_t(got));
  pid_ = -1;
  // Only a normal exit gives a status; a death by a signal gives -1.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string LspClient::UriOf(const std::string& path) {
  std::string uri = "file://";
  for (char c : path)
    uri += c == ' ' ? std::string("%20") : std::string(1, c);
  return uri;
}

// An opened document always starts at version 1; later versions come from the caller of Change.
void LspClient::Open(const std::string& path, const std::string& text) {
  Notify("textDocument/didOpen",
         {{"textDocument",
           {{"uri", UriOf(path)}, {"languageId", "con"}, {"version", 1}, {"text", text}}}});
}

// A single change holding only "text" and no "range" replaces the whole document.
void LspClient::Change(const std::string& path, const std::string& text, int version) {
  Notify("textDocument/didChange", {{"textDocument", {{"uri", UriOf(path)}, {"version", version}}},
                                    {"contentChanges", {{{"text", text}}}}});
}
