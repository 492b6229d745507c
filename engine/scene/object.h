// Base of everything in a scene that can be destroyed, and Ref<T>, a reference that reads
// null once its object is gone, so holders never touch freed memory.
#pragma once

#include <memory>

namespace engine {

class Object {
  public:
    Object() : life_(std::make_shared<char>(0)) {}
    // A copy is a new object with a life of its own.
    Object(const Object&) : life_(std::make_shared<char>(0)) {}
    Object& operator=(const Object&) { return *this; }
    virtual ~Object() = default;

    std::weak_ptr<char> LifeToken() const { return life_; }

  private:
    std::shared_ptr<char> life_;
};

template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}              // NOLINT: Ref r = nullptr reads naturally
    Ref(T* object) : object_(object) {  // NOLINT: converting from a live pointer is the point
        if (object) life_ = object->LifeToken();
    }
    template <class U>
    Ref(const Ref<U>& other) : Ref(other.get()) {}  // NOLINT

    T* get() const { return object_ && !life_.expired() ? object_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }

  private:
    T* object_ = nullptr;
    std::weak_ptr<char> life_;
};

}  // namespace engine
