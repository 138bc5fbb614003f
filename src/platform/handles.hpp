// Owners of C pointers from GLib, GTK and WebKit: one template that releases its pointer with
// the function it is given, and the few kinds the platform code holds (object references,
// errors, strings, byte buffers), so no reference is released by hand and none is lost on
// an early return.
#pragma once
#include <glib-object.h>

#include <utility>

namespace kv::platform {

template <class T, auto Release>
class Handle {
 public:
  Handle() = default;
  // Takes over one reference (or the allocation) that the caller owns.
  explicit Handle(T* owned) : ptr_(owned) {}
  Handle(Handle&& other) noexcept : ptr_(std::exchange(other.ptr_, nullptr)) {}
  Handle& operator=(Handle&& other) noexcept {
    reset(std::exchange(other.ptr_, nullptr));
    return *this;
  }
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;
  ~Handle() { reset(); }

  void reset(T* owned = nullptr) {
    if (ptr_) Release(ptr_);
    ptr_ = owned;
  }
  T* get() const { return ptr_; }
  T* release() { return std::exchange(ptr_, nullptr); }
  explicit operator bool() const { return ptr_ != nullptr; }
  // For out-parameters such as GError**: the old value is released first.
  T** out() {
    reset();
    return &ptr_;
  }

 private:
  T* ptr_ = nullptr;
};

template <class T>
void unref_object(T* object) {
  g_object_unref(object);
}

template <class T>
using ObjectPtr = Handle<T, unref_object<T>>;
using ErrorPtr = Handle<GError, g_error_free>;
using CharPtr = Handle<gchar, g_free>;
using BytesPtr = Handle<GBytes, g_bytes_unref>;

// Adds a reference for a handle that is borrowed, not owned.
template <class T>
ObjectPtr<T> retain(T* object) {
  return ObjectPtr<T>(object ? static_cast<T*>(g_object_ref(object)) : nullptr);
}

}  // namespace kv::platform
