// The list under every timed thing of the frame loop (one-shot timers, running actions): entries
// keyed by the node that owns them, stepped once a frame, safe to change while being stepped.
// Depends on: the standard library only.
//
// Behaviour:
// - Time counts from the frame in which an entry was added: that frame's step passes it by, so
//   it first steps in the next frame, wherever in its first frame it was added.
// - step() visits the live entries in order of adding. An entry added during a step waits in a
//   side list and joins the end of the list after the step. remove_all during a step only marks
//   entries dead (in both lists); the step drops dead entries at its end. So nothing is
//   destroyed, and the list is not resized, while it is walked.
// - A step started from inside a step does nothing: time cannot be advanced from a callback.
// - The frame number comes from the clock; without one, each step counts as a frame.
#pragma once

#include <algorithm>
#include <functional>
#include <vector>

namespace eng {

class Node;

// Reads the number of the frame being run.
using FrameClock = std::function<long()>;

template <class Item>
class TimedList {
 public:
  struct Entry {
    const Node* owner;
    Item item;
    bool dead = false;  // ended or removed; dropped at the end of the step
    long born = 0;      // frame in which it was added; that frame's step passes it by
  };

  TimedList() = default;
  explicit TimedList(FrameClock clock) : clock_(std::move(clock)) {}

  void add(const Node* owner, Item item) {
    Entry e{owner, std::move(item)};
    e.born = now();
    (walking_ ? added_while_walking_ : entries_).push_back(std::move(e));
  }

  void remove_all(const Node* owner) {
    if (walking_) {
      for (auto* list : {&entries_, &added_while_walking_}) {
        for (Entry& e : *list) {
          if (e.owner == owner) e.dead = true;
        }
      }
      return;
    }
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(),
                                  [&](const Entry& e) { return e.owner == owner; }),
                   entries_.end());
  }

  // The first live entry of `owner` that `match(item)` accepts, or null.
  template <class Match>
  const Entry* find(const Node* owner, Match match) const {
    for (const auto* list : {&entries_, &added_while_walking_}) {
      for (const Entry& e : *list) {
        if (!e.dead && e.owner == owner && match(e.item)) return &e;
      }
    }
    return nullptr;
  }

  int count(const Node* owner) const {
    int n = 0;
    for (const auto* list : {&entries_, &added_while_walking_}) {
      for (const Entry& e : *list) {
        if (!e.dead && e.owner == owner) ++n;
      }
    }
    return n;
  }

  // Calls visit(entry) for every live entry added before this frame; visit sets entry.dead to
  // end it. visit may add and remove entries (see the behaviour above).
  template <class Visit>
  void step(Visit visit) {
    if (walking_) return;
    if (!clock_) ++steps_;
    const long frame = now();
    walking_ = true;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
      Entry& e = entries_[i];
      if (!e.dead && e.born < frame) visit(e);
    }
    walking_ = false;
    entries_.erase(
        std::remove_if(entries_.begin(), entries_.end(), [](const Entry& e) { return e.dead; }),
        entries_.end());
    for (Entry& e : added_while_walking_) {
      if (!e.dead) entries_.push_back(std::move(e));
    }
    added_while_walking_.clear();
  }

 private:
  long now() const { return clock_ ? clock_() : steps_; }

  FrameClock clock_;
  long steps_ = 0;
  std::vector<Entry> entries_;
  bool walking_ = false;
  std::vector<Entry> added_while_walking_;
};

}  // namespace eng
