// The progress callback that the steps of a run call at fixed points.
#pragma once

#include <concepts>
#include <cstdint>
#include <functional>
#include <type_traits>
#include <utility>

namespace analysis {

class ProgressNotify;

// Anything callable with no arguments, other than a ProgressNotify itself.
template <typename F>
concept NotifyCallback =
    std::invocable<F&> && !std::same_as<std::remove_cvref_t<F>, ProgressNotify>;

// A callback with no arguments and no result; an empty one does nothing. A step that
// reports several times in a row with nothing done between reports them with Repeat, so
// that a receiver which only shows the latest state can take the whole run of reports at
// once (TF-ISF reports once per sentence tested for each word, quadratic in the text).
// A receiver without a handler for runs still gets every call, one by one.
class ProgressNotify {
 public:
  ProgressNotify() = default;
  ProgressNotify(std::nullptr_t) {}
  template <NotifyCallback F>
  ProgressNotify(F once) : once_(std::move(once)) {}
  // `many(n)` stands for n calls of `once` in a row.
  ProgressNotify(std::function<void()> once, std::function<void(uint64_t)> many)
      : once_(std::move(once)), many_(std::move(many)) {}

  explicit operator bool() const { return static_cast<bool>(once_); }
  void operator()() const {
    if (once_) once_();
  }

  // `count` reports in a row; nothing when empty.
  void Repeat(uint64_t count) const {
    if (!once_ || count == 0) return;
    if (many_) {
      many_(count);
      return;
    }
    for (uint64_t i = 0; i < count; ++i) once_();
  }

 private:
  std::function<void()> once_;
  std::function<void(uint64_t)> many_;
};

inline void Notify(const ProgressNotify& notify) {
  if (notify) notify();
}

}  // namespace analysis
