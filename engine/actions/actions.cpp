// Timed actions. Interval actions map their progress t in [0, 1] onto the node; at t == 1 they
// put the end value itself (not start + delta * 1), so a scale compared with == matches.
#include "engine/actions/actions.h"

#include <algorithm>
#include <cmath>

#include "engine/actions/action_manager.h"
#include "engine/scene/node.h"
#include "engine/scene/sprite.h"

namespace eng {
namespace {

// An action whose time has all but run out finishes in this frame, not the next: sixty frames
// of 1/60 s add up to a little less than 1 s in floats. The same slack decides whether a finished
// step leaves time over: thirty frames of 1/60 s may also add up to a hair more than 0.5 s, and
// handing that hair to the next step would move it off its start (0.7500000596 for 0.75).
constexpr float kEndSlack = 1e-4f;

// Time a finished step really leaves over: float rounding of the frame times is none.
float real_leftover(float over) { return over > kEndSlack ? over : 0.0f; }

class Interval : public Action {
 public:
  explicit Interval(float seconds) : duration_(seconds > 0 ? seconds : 0) {}
  void start(Node& target) override {
    target_ = &target;
    elapsed_ = 0;
    done_ = false;
    begin(target);
  }
  float step(float dt) override {
    if (done_) return dt;
    elapsed_ += dt;
    if (elapsed_ + kEndSlack >= duration_) {
      done_ = true;
      update(1.0f);
      return real_leftover(elapsed_ - duration_);
    }
    update(elapsed_ / duration_);
    return -1;
  }
  bool done() const override { return done_; }
  float duration() const override { return duration_; }

  // Reads the start values from the node.
  virtual void begin(Node& target) = 0;
  // Puts the node at progress t (t may leave [0, 1] under an overshooting easing; 1 is the end).
  virtual void update(float t) = 0;

 protected:
  Node* target_ = nullptr;

 private:
  float duration_;
  float elapsed_ = 0;
  bool done_ = false;
};

template <class T>
T lerp(T from, T to, float t) {
  return from + (to - from) * t;
}

class MoveTo : public Interval {
 public:
  MoveTo(float s, Vec2 to, bool relative) : Interval(s), arg_(to), relative_(relative) {}
  void begin(Node& n) override {
    from_ = n.position();
    to_ = relative_ ? from_ + arg_ : arg_;
  }
  void update(float t) override { target_->set_position(t == 1.0f ? to_ : lerp(from_, to_, t)); }
  std::unique_ptr<Action> clone() const override {
    return std::make_unique<MoveTo>(duration(), arg_, relative_);
  }

 private:
  Vec2 arg_, from_, to_;
  bool relative_;
};

class ScaleTo : public Interval {
 public:
  ScaleTo(float s, float sx, float sy) : Interval(s), to_x_(sx), to_y_(sy) {}
  void begin(Node& n) override {
    from_x_ = n.scale_x();
    from_y_ = n.scale_y();
  }
  void update(float t) override {
    if (t == 1.0f) {
      target_->set_scale(to_x_, to_y_);
    } else {
      target_->set_scale(lerp(from_x_, to_x_, t), lerp(from_y_, to_y_, t));
    }
  }
  std::unique_ptr<Action> clone() const override {
    return std::make_unique<ScaleTo>(duration(), to_x_, to_y_);
  }

 private:
  float to_x_, to_y_, from_x_ = 1, from_y_ = 1;
};

class RotateTo : public Interval {
 public:
  RotateTo(float s, float degrees) : Interval(s), to_(degrees) {}
  void begin(Node& n) override {
    // The shortest way round. The start is counted from the target minus that turn, so the end
    // is the target angle itself (the start differs from the node's by whole turns only).
    float diff = std::fmod(to_ - n.rotation(), 360.0f);
    if (diff > 180) diff -= 360;
    if (diff < -180) diff += 360;
    diff_ = diff;
    from_ = to_ - diff;
  }
  void update(float t) override { target_->set_rotation(t == 1.0f ? to_ : from_ + diff_ * t); }
  std::unique_ptr<Action> clone() const override {
    return std::make_unique<RotateTo>(duration(), to_);
  }

 private:
  float to_, from_ = 0, diff_ = 0;
};

class RotateBy : public Interval {
 public:
  RotateBy(float s, float degrees) : Interval(s), by_(degrees) {}
  void begin(Node& n) override {
    from_ = n.rotation();
    to_ = from_ + by_;
  }
  void update(float t) override { target_->set_rotation(t == 1.0f ? to_ : from_ + by_ * t); }
  std::unique_ptr<Action> clone() const override {
    return std::make_unique<RotateBy>(duration(), by_);
  }

 private:
  float by_, from_ = 0, to_ = 0;
};

class Delay : public Interval {
 public:
  explicit Delay(float s) : Interval(s) {}
  void begin(Node&) override {}
  void update(float) override {}
  std::unique_ptr<Action> clone() const override { return std::make_unique<Delay>(duration()); }
};

class AnimateFrames : public Interval {
 public:
  AnimateFrames(float spf, std::vector<std::string> files, bool restore)
      : Interval(spf * static_cast<float>(files.size())),
        seconds_per_frame_(spf),
        files_(std::move(files)),
        restore_(restore) {}
  void begin(Node& n) override {
    sprite_ = dynamic_cast<Sprite*>(&n);
    shown_ = -1;
    if (!sprite_ || files_.empty()) return;
    original_ = sprite_->texture().name;
    show(0);
  }
  void update(float t) override {
    if (!sprite_ || files_.empty()) return;
    const int n = static_cast<int>(files_.size());
    if (t >= 1.0f) {
      if (restore_) {
        sprite_->set_texture(original_);
        shown_ = -1;
      } else {
        show(n - 1);
      }
      return;
    }
    show(std::clamp(static_cast<int>(t * n + kEndSlack), 0, n - 1));
  }
  std::unique_ptr<Action> clone() const override {
    return std::make_unique<AnimateFrames>(seconds_per_frame_, files_, restore_);
  }

 private:
  void show(int i) {
    if (i == shown_) return;
    shown_ = i;
    sprite_->set_texture(files_[static_cast<std::size_t>(i)]);
  }
  float seconds_per_frame_;
  std::vector<std::string> files_;
  bool restore_;
  Sprite* sprite_ = nullptr;
  std::string original_;
  int shown_ = -1;
};

// The standard back-in-out curve: overshoots by about 10 % at both ends; exact at 0 and 1.
float back_in_out_curve(float t) {
  constexpr float s = 1.70158f * 1.525f;
  t *= 2;
  if (t < 1) return 0.5f * (t * t * ((s + 1) * t - s));
  t -= 2;
  return 0.5f * (t * t * ((s + 1) * t + s) + 2);
}

class BackInOut : public Interval {
 public:
  explicit BackInOut(std::unique_ptr<Interval> inner)
      : Interval(inner->duration()), inner_(std::move(inner)) {}
  void begin(Node& n) override { inner_->start(n); }
  void update(float t) override { inner_->update(t == 1.0f ? 1.0f : back_in_out_curve(t)); }
  std::unique_ptr<Action> clone() const override {
    std::unique_ptr<Action> copy = inner_->clone();
    return std::make_unique<BackInOut>(
        std::unique_ptr<Interval>(static_cast<Interval*>(copy.release())));
  }

 private:
  std::unique_ptr<Interval> inner_;
};

class Call : public Action {
 public:
  explicit Call(std::function<void()> fn) : fn_(std::move(fn)) {}
  void start(Node&) override { done_ = false; }
  float step(float dt) override {
    if (!done_) {
      done_ = true;
      auto fn = fn_;  // the callback may stop this very action
      if (fn) fn();
    }
    return dt;
  }
  bool done() const override { return done_; }
  float duration() const override { return 0; }
  std::unique_ptr<Action> clone() const override { return std::make_unique<Call>(fn_); }

 private:
  std::function<void()> fn_;
  bool done_ = false;
};

class Sequence : public Action {
 public:
  explicit Sequence(std::vector<std::unique_ptr<Action>> steps) : steps_(std::move(steps)) {
    steps_.erase(std::remove(steps_.begin(), steps_.end(), nullptr), steps_.end());
  }
  void start(Node& target) override {
    target_ = &target;
    current_ = 0;
    done_ = steps_.empty();
    if (!done_) steps_[0]->start(target);
  }
  float step(float dt) override {
    if (done_) return dt;
    // Time left over by a finished step goes to the next one in the same frame.
    for (;;) {
      float left = steps_[current_]->step(dt);
      if (left < 0 || ActionManager::stepping_stopped()) return -1;
      if (++current_ >= steps_.size()) {
        done_ = true;
        return real_leftover(left);
      }
      steps_[current_]->start(*target_);
      dt = real_leftover(left);  // instant steps still run with none
    }
  }
  bool done() const override { return done_; }
  float duration() const override {
    float total = 0;
    for (const auto& s : steps_) {
      if (s->duration() < 0) return -1;
      total += s->duration();
    }
    return total;
  }
  std::unique_ptr<Action> clone() const override {
    std::vector<std::unique_ptr<Action>> copy;
    for (const auto& s : steps_) copy.push_back(s->clone());
    return std::make_unique<Sequence>(std::move(copy));
  }

 private:
  std::vector<std::unique_ptr<Action>> steps_;
  std::size_t current_ = 0;
  Node* target_ = nullptr;
  bool done_ = false;
};

class RepeatForever : public Action {
 public:
  explicit RepeatForever(std::unique_ptr<Action> inner) : pattern_(std::move(inner)) {}
  void start(Node& target) override {
    target_ = &target;
    current_ = pattern_ ? pattern_->clone() : nullptr;
    if (current_) current_->start(target);
  }
  float step(float dt) override {
    if (!current_) return -1;
    // Each round is a fresh copy of the pattern; time left over starts the next round.
    for (int round = 0; round < 1000; ++round) {
      float left = current_->step(dt);
      if (left < 0 || ActionManager::stepping_stopped()) return -1;
      current_ = pattern_->clone();
      current_->start(*target_);
      // Without a real leftover the next round begins next frame; an instant round runs once a
      // frame.
      left = real_leftover(left);
      if (left <= 0 || pattern_->duration() <= 0) return -1;
      dt = left;
    }
    return -1;
  }
  bool done() const override { return false; }
  float duration() const override { return -1; }
  std::unique_ptr<Action> clone() const override {
    return std::make_unique<RepeatForever>(pattern_ ? pattern_->clone() : nullptr);
  }

 private:
  std::unique_ptr<Action> pattern_;
  std::unique_ptr<Action> current_;
  Node* target_ = nullptr;
};

}  // namespace

std::unique_ptr<Action> move_to(float seconds, Vec2 target) {
  return std::make_unique<MoveTo>(seconds, target, false);
}
std::unique_ptr<Action> move_by(float seconds, Vec2 delta) {
  return std::make_unique<MoveTo>(seconds, delta, true);
}
std::unique_ptr<Action> scale_to(float seconds, float scale) {
  return std::make_unique<ScaleTo>(seconds, scale, scale);
}
std::unique_ptr<Action> scale_to(float seconds, float scale_x, float scale_y) {
  return std::make_unique<ScaleTo>(seconds, scale_x, scale_y);
}
std::unique_ptr<Action> rotate_to(float seconds, float degrees) {
  return std::make_unique<RotateTo>(seconds, degrees);
}
std::unique_ptr<Action> rotate_by(float seconds, float degrees) {
  return std::make_unique<RotateBy>(seconds, degrees);
}
std::unique_ptr<Action> delay(float seconds) { return std::make_unique<Delay>(seconds); }
std::unique_ptr<Action> call(std::function<void()> fn) {
  return std::make_unique<Call>(std::move(fn));
}
std::unique_ptr<Action> sequence(std::vector<std::unique_ptr<Action>> steps) {
  return std::make_unique<Sequence>(std::move(steps));
}
std::unique_ptr<Action> repeat_forever(std::unique_ptr<Action> inner) {
  return std::make_unique<RepeatForever>(std::move(inner));
}
std::unique_ptr<Action> back_in_out(std::unique_ptr<Action> inner) {
  if (!inner) return nullptr;
  // Only timed tweens can be eased; anything else (a sequence, a call) runs at its own pace.
  if (auto* tween = dynamic_cast<Interval*>(inner.get())) {
    inner.release();
    return std::make_unique<BackInOut>(std::unique_ptr<Interval>(tween));
  }
  return inner;
}
std::unique_ptr<Action> animate_frames(float seconds_per_frame, std::vector<std::string> files,
                                       bool restore) {
  return std::make_unique<AnimateFrames>(seconds_per_frame, std::move(files), restore);
}

}  // namespace eng
