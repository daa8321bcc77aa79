#pragma once

#include <memory>

// A pointer to an object that shared pointers may own (the book's stage, hub and sensor) or not
// (an object on a test's stack). One that was owned when it was given is watched, so that get()
// gives null once its owners let it go and nothing touches it then; one nobody owned is taken
// to outlive its holder, as the holder's caller promises.
template <class T>
class MaybeOwned {
 public:
  MaybeOwned() = default;
  explicit MaybeOwned(T* object) { reset(object); }

  void reset(T* object = nullptr) {
    _object = object;
    _owner.reset();
    if (object) _owner = object->weak_from_this();
    _watched = !_owner.expired();
  }

  // The object while it may be used, null otherwise.
  T* get() const { return _object && (!_watched || !_owner.expired()) ? _object : nullptr; }
  // The object as given, whether or not it still lives.
  T* given() const { return _object; }

 private:
  T* _object = nullptr;
  std::weak_ptr<const void> _owner;
  bool _watched = false;
};
