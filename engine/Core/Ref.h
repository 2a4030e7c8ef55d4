#pragma once
// Non-owning references that know when their target is gone. The scene owns objects and
// objects own components; everybody else holds a Ref, which turns empty once the target has
// been deleted (at the end of the frame in which it was destroyed).
#include <memory>

namespace engine {

struct Lifetime {
    bool alive = true;
};

// Base of everything a Ref can point at.
class Tracked {
public:
    Tracked() : life_(std::make_shared<Lifetime>()) {}
    Tracked(const Tracked&) = delete;
    Tracked& operator=(const Tracked&) = delete;
    virtual ~Tracked() { life_->alive = false; }

    const std::shared_ptr<Lifetime>& LifetimeToken() const { return life_; }

private:
    std::shared_ptr<Lifetime> life_;
};

template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : ptr_(target) {
        if (target) life_ = static_cast<const Tracked*>(target)->LifetimeToken();
    }
    template <typename U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : Ref(other.Get()) {}

    T* Get() const { return life_ && life_->alive ? ptr_ : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    void Reset() {
        life_.reset();
        ptr_ = nullptr;
    }

    // Two references are equal when they point at the same live target, or are both empty.
    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.Get() == nullptr; }

private:
    std::shared_ptr<Lifetime> life_;
    T* ptr_ = nullptr;
};

}  // namespace engine
