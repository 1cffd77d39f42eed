#pragma once

#include <algorithm>
#include <deque>
#include <functional>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "definition/Event.h"
#include "definition/FailureReport.h"

// Item or Delete with a key number under which nothing is stored.
class MissingKeyError : public std::out_of_range {
 public:
  explicit MissingKeyError(int key)
      : std::out_of_range("No object is stored under the key number " + std::to_string(key)),
        key_(key) {}
  int Key() const { return key_; }

 private:
  int key_;
};

// An ordered collection in which every object gets a permanent key number when it is added.
// Key numbers are never reused, not even after Clear, and they grow with insertion order, so
// the slots are sorted by key and Item and Delete find a key by binary search. Deletion leaves
// a hole that is closed up once holes outnumber the objects, so deleting thousands of objects
// in a row stays linear, and Clear costs no more than releasing the objects. The slots grow
// in fixed-size pieces: a parse adds tens of thousands of blocks without knowing their number
// beforehand, and doubling storage would leave up to half of it unused and need old and new
// at once while moving.
//
// Objects offer Index()/SetIndex(int) and ToString(); those with SetParent(P*) get the
// collection's parent when one was given. Adding or deleting while a range-for walks the
// collection is not allowed: walk Snapshot() instead.
template <typename T>
class CObjectCollection {
 public:
  using Pointer = std::shared_ptr<T>;

  Event<T&> ItemAdded;
  Event<T&> ItemAccessed;
  Event<int> ItemDeleted;

  // The owner handed to every object added afterwards (objects without SetParent(P*) skip it).
  template <typename P>
  void SetParent(P* parent) {
    assignParent_ = [parent](T& object) {
      if constexpr (requires(T & item, P * owner) { item.SetParent(owner); })
        object.SetParent(parent);
    };
  }

  // Returns the new key number, or 0 (reported as a failure) when the numbers are used up.
  int Add(Pointer object) {
    if (!object) throw std::invalid_argument("A collection cannot hold an empty object");
    if (lastKey_ == std::numeric_limits<int>::max()) {
      ReportFailure(kFailureOverflow, "Overflow: the collection has used up its key numbers");
      return 0;
    }
    const int key = ++lastKey_;
    if constexpr (requires(T & item) { item.SetIndex(key); }) object->SetIndex(key);
    if (assignParent_) assignParent_(*object);
    slots_.push_back({key, object});
    ++count_;
    ItemAdded(*object);
    return key;
  }

  int Count() const { return count_; }

  bool Contains(int key) const { return Find(key) != kAbsent; }

  Pointer Item(int key) {
    Pointer object = slots_[PositionOf(key)].object;
    ItemAccessed(*object);
    return object;
  }

  // The object under a key, or null when absent; raises no ItemAccessed (for the program's own
  // bookkeeping, not a user's access).
  Pointer Peek(int key) const {
    const size_t position = Find(key);
    return position == kAbsent ? nullptr : slots_[position].object;
  }

  void Delete(int key) {
    const size_t position = PositionOf(key);
    slots_[position].object.reset();
    --count_;
    if (slots_.size() >= 64 && slots_.size() > 2 * static_cast<size_t>(count_)) CloseHoles();
    ItemDeleted(key);
  }

  // Empties the collection without events; key numbers go on counting.
  void Clear() {
    slots_.clear();
    count_ = 0;
  }

  // The first object, in insertion order, whose ToString() equals the text exactly.
  Pointer FindItem(const std::string& text) const {
    for (const Slot& slot : slots_)
      if (slot.object && slot.object->ToString() == text) return slot.object;
    return nullptr;
  }

  std::vector<Pointer> Snapshot() const {
    std::vector<Pointer> objects;
    objects.reserve(count_);
    for (const Slot& slot : slots_)
      if (slot.object) objects.push_back(slot.object);
    return objects;
  }

 private:
  struct Slot {
    int key;
    Pointer object;  // empty: a deleted object's hole
  };
  using Slots = std::deque<Slot>;
  static constexpr size_t kAbsent = std::numeric_limits<size_t>::max();

 public:
  // Insertion-order enumeration of the objects (holes are skipped).
  class Iterator {
   public:
    // Not named "slots": Qt defines that word away.
    Iterator(const Slots* entries, size_t position) : slots_(entries), position_(position) {
      SkipHoles();
    }
    const Pointer& operator*() const { return (*slots_)[position_].object; }
    Iterator& operator++() {
      ++position_;
      SkipHoles();
      return *this;
    }
    bool operator==(const Iterator& other) const { return position_ == other.position_; }

   private:
    void SkipHoles() {
      while (position_ < slots_->size() && !(*slots_)[position_].object)
        ++position_;
    }
    const Slots* slots_;
    size_t position_;
  };

  Iterator begin() const { return Iterator(&slots_, 0); }
  Iterator end() const { return Iterator(&slots_, slots_.size()); }

 private:
  size_t PositionOf(int key) const {
    const size_t position = Find(key);
    if (position == kAbsent) throw MissingKeyError(key);
    return position;
  }

  // The slot of a stored object, or kAbsent for a key that is absent or deleted. Until holes
  // are closed the keys run without gaps from the first slot's, so the slot at the key's
  // distance from it is tried before searching.
  size_t Find(int key) const {
    if (slots_.empty() || key < slots_.front().key) return kAbsent;
    size_t position = static_cast<size_t>(key - slots_.front().key);
    if (position >= slots_.size() || slots_[position].key != key) {
      position = std::lower_bound(slots_.begin(), slots_.end(), key,
                                  [](const Slot& slot, int wanted) { return slot.key < wanted; }) -
                 slots_.begin();
      if (position == slots_.size() || slots_[position].key != key) return kAbsent;
    }
    return slots_[position].object ? position : kAbsent;
  }

  void CloseHoles() {
    Slots kept;
    for (Slot& slot : slots_)
      if (slot.object) kept.push_back(std::move(slot));
    slots_ = std::move(kept);
  }

  Slots slots_;
  int count_ = 0;
  std::function<void(T&)> assignParent_;
  int lastKey_ = 0;
};
