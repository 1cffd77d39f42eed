#pragma once

#include <algorithm>
#include <cstdint>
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
// Key numbers are never reused, not even after Clear, and they grow with each addition.
// Objects are usually added at the end, but may be inserted before others (a parser keeps its
// blocks in text order), so an index sorted by key tells each key's slot. Deletion leaves a
// hole that is closed up once holes outnumber the objects, so deleting thousands of objects in
// a row stays linear, and Clear costs no more than releasing the objects. The slots grow in
// fixed-size pieces: a parse adds tens of thousands of blocks without knowing their number
// beforehand, and doubling storage would leave up to half of it unused and need old and new at
// once while moving.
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
    const int key = Adopt(object);
    if (key == 0) return 0;
    index_.push_back({key, static_cast<uint32_t>(slots_.size())});
    slots_.push_back({object});
    ++count_;
    ItemAdded(*object);
    return key;
  }

  // Objects to insert, each before the object under a key (0: at the end); those before the
  // same key keep their order. All go in with one pass over the collection; ItemAdded is
  // raised for each, in the order given, once all are in.
  struct Insertion {
    int beforeKey;
    Pointer object;
  };
  void Insert(std::vector<Insertion> insertions) {
    std::vector<Planned> planned;
    for (size_t i = 0; i < insertions.size(); ++i) {
      const int beforeKey = insertions[i].beforeKey;
      const size_t before = beforeKey == 0 ? slots_.size() : PositionOf(beforeKey);
      const int key = Adopt(insertions[i].object);
      if (key != 0) planned.push_back({before, key, i});
    }
    const std::vector<uint32_t> placed = PlaceInSlots(planned, insertions);
    // The new keys are the largest and grow in the given order: the index stays sorted.
    for (size_t k = 0; k < planned.size(); ++k)
      index_.push_back({planned[k].key, placed[k]});
    count_ += static_cast<int>(planned.size());
    for (const Planned& insertion : planned)
      ItemAdded(*insertions[insertion.given].object);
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
    index_.clear();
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
  // An insertion with its slot (before which it goes) and its new key.
  struct Planned {
    size_t before;
    int key;
    size_t given;  // in the insertions
  };
  // Puts the planned objects into the slots and returns each one's slot, in planned order.
  // Objects that all go at the end (a parse adding its blocks in text order) are appended;
  // others take one pass that moves the slots after them.
  std::vector<uint32_t> PlaceInSlots(const std::vector<Planned>& planned,
                                     const std::vector<Insertion>& insertions) {
    std::vector<uint32_t> placed(planned.size());
    if (std::all_of(planned.begin(), planned.end(),
                    [this](const Planned& p) { return p.before == slots_.size(); })) {
      for (size_t k = 0; k < planned.size(); ++k) {
        placed[k] = static_cast<uint32_t>(slots_.size());
        slots_.push_back({insertions[planned[k].given].object});
      }
      return placed;
    }
    std::vector<size_t> byPlace(planned.size());
    for (size_t k = 0; k < byPlace.size(); ++k)
      byPlace[k] = k;
    std::stable_sort(byPlace.begin(), byPlace.end(),
                     [&](size_t a, size_t b) { return planned[a].before < planned[b].before; });
    std::vector<uint32_t> moved(slots_.size());  // old slot -> new slot
    Slots arranged;
    size_t next = 0;
    for (size_t position = 0; position <= slots_.size(); ++position) {
      for (; next < byPlace.size() && planned[byPlace[next]].before == position; ++next) {
        placed[byPlace[next]] = static_cast<uint32_t>(arranged.size());
        arranged.push_back({insertions[planned[byPlace[next]].given].object});
      }
      if (position == slots_.size()) break;
      moved[position] = static_cast<uint32_t>(arranged.size());
      arranged.push_back(std::move(slots_[position]));
    }
    slots_ = std::move(arranged);
    for (KeyPlace& entry : index_)
      entry.position = moved[entry.position];
    return placed;
  }

  struct KeyPlace {
    int key;
    uint32_t position;  // of the key's slot
  };

  // Gives a new object its key number and parent; 0 when the numbers are used up.
  int Adopt(const Pointer& object) {
    if (!object) throw std::invalid_argument("A collection cannot hold an empty object");
    if (lastKey_ == std::numeric_limits<int>::max()) {
      ReportFailure(kFailureOverflow, "Overflow: the collection has used up its key numbers");
      return 0;
    }
    const int key = ++lastKey_;
    if constexpr (requires(T & item) { item.SetIndex(key); }) object->SetIndex(key);
    if (assignParent_) assignParent_(*object);
    return key;
  }

  size_t PositionOf(int key) const {
    const size_t position = Find(key);
    if (position == kAbsent) throw MissingKeyError(key);
    return position;
  }

  // The slot of a stored object, or kAbsent for a key that is absent or deleted.
  size_t Find(int key) const {
    const auto found =
        std::lower_bound(index_.begin(), index_.end(), key,
                         [](const KeyPlace& entry, int wanted) { return entry.key < wanted; });
    if (found == index_.end() || found->key != key) return kAbsent;
    return slots_[found->position].object ? found->position : kAbsent;
  }

  void CloseHoles() {
    std::erase_if(index_, [this](const KeyPlace& entry) { return !slots_[entry.position].object; });
    std::vector<uint32_t> moved(slots_.size());  // old slot -> new slot
    Slots kept;
    for (size_t position = 0; position < slots_.size(); ++position) {
      if (!slots_[position].object) continue;
      moved[position] = static_cast<uint32_t>(kept.size());
      kept.push_back(std::move(slots_[position]));
    }
    for (KeyPlace& entry : index_)
      entry.position = moved[entry.position];
    slots_ = std::move(kept);
  }

  Slots slots_;
  std::vector<KeyPlace> index_;  // sorted by key
  int count_ = 0;
  std::function<void(T&)> assignParent_;
  int lastKey_ = 0;
};
