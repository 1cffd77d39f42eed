#pragma once

#include <functional>
#include <utility>
#include <vector>

// A model object's event: owners connect handlers, the object raises it by calling it.
// Handlers run in the order they were connected. A handler may disconnect itself or
// others while the event is being raised; handlers connected during raising wait for
// the next time.
template <typename... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;

  int Connect(Handler handler) {
    handlers_.push_back({++lastId_, std::move(handler)});
    return lastId_;
  }

  void Disconnect(int id) {
    for (auto& entry : handlers_)
      if (entry.id == id) entry.handler = nullptr;
  }

  void operator()(Args... args) const {
    const size_t count = handlers_.size();
    for (size_t i = 0; i < count; ++i) {
      // A copy: a handler that connects another may move the stored one.
      Handler handler = handlers_[i].handler;
      if (handler) handler(args...);
    }
  }

  bool HasHandlers() const {
    for (const auto& entry : handlers_)
      if (entry.handler) return true;
    return false;
  }

 private:
  struct Entry {
    int id;
    Handler handler;
  };
  std::vector<Entry> handlers_;
  int lastId_ = 0;
};
