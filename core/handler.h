// Handler: a bound call (target object + member function, or a free function) that compares
// equal to any handler bound to the same target and the same function, so owners can remove
// a registration by building the handler again instead of keeping it.
#pragma once

#include <functional>
#include <memory>
#include <type_traits>

namespace glimmer {

namespace detail {
template <class Method>
struct MethodClass;
template <class Function, class Class>
struct MethodClass<Function Class::*> {
    using type = Class;
};
}  // namespace detail

template <class... Args>
class BasicHandler {
  public:
    template <class Target, class Method>
    requires std::is_member_function_pointer_v<Method> &&
        std::is_invocable_v<Method, Target*, Args...>
        BasicHandler(Target* target, Method method)
        : binding_(std::make_shared<MemberBinding<Method>>(target, method)) {}

    template <class Function>
    requires std::is_function_v<Function> && std::is_invocable_v<Function*, Args...> BasicHandler(
        Function* function)  // NOLINT: a function converts to its handler
        : binding_(std::make_shared<FreeBinding<Function>>(function)) {}

    void operator()(Args... args) const { binding_->Call(args...); }

    bool operator==(const BasicHandler& other) const {
        return binding_ == other.binding_ || binding_->SameAs(*other.binding_);
    }

  private:
    struct Binding {
        virtual ~Binding() = default;
        virtual void Call(Args... args) const = 0;
        virtual bool SameAs(const Binding& other) const = 0;
    };

    // The target is held as the class that declares the method, so a handler built from a
    // derived pointer equals one built from a base pointer to the same object.
    template <class Method>
    struct MemberBinding final : Binding {
        using Class = typename detail::MethodClass<Method>::type;
        MemberBinding(Class* t, Method m) : target(t), method(m) {}
        void Call(Args... args) const override { std::invoke(method, target, args...); }
        bool SameAs(const Binding& other) const override {
            auto* o = dynamic_cast<const MemberBinding*>(&other);
            return o != nullptr && o->target == target && o->method == method;
        }
        Class* target;
        Method method;
    };

    template <class Function>
    struct FreeBinding final : Binding {
        explicit FreeBinding(Function* f) : function(f) {}
        void Call(Args... args) const override { function(args...); }
        bool SameAs(const Binding& other) const override {
            auto* o = dynamic_cast<const FreeBinding*>(&other);
            return o != nullptr && o->function == function;
        }
        Function* function;
    };

    // Never changed once made: copying a handler into a new list costs a reference count.
    std::shared_ptr<const Binding> binding_;
};

namespace detail {
template <class T>
struct HandlerFor {
    using type = BasicHandler<const T&>;
};
template <>
struct HandlerFor<void> {
    using type = BasicHandler<>;
};

// The payload a function takes: void for none, else its one parameter without const or &.
template <class Function>
struct PayloadOf;
template <>
struct PayloadOf<void()> {
    using type = void;
};
template <>
struct PayloadOf<void() const> {
    using type = void;
};
template <>
struct PayloadOf<void() noexcept> {
    using type = void;
};
template <>
struct PayloadOf<void() const noexcept> {
    using type = void;
};
template <class A>
struct PayloadOf<void(A)> {
    using type = std::remove_cvref_t<A>;
};
template <class A>
struct PayloadOf<void(A) const> {
    using type = std::remove_cvref_t<A>;
};
template <class A>
struct PayloadOf<void(A) noexcept> {
    using type = std::remove_cvref_t<A>;
};
template <class A>
struct PayloadOf<void(A) const noexcept> {
    using type = std::remove_cvref_t<A>;
};
template <class Function, class Class>
struct PayloadOf<Function Class::*> : PayloadOf<Function> {};
}  // namespace detail

// The handler of a payload type; Handler<> takes nothing.
template <class T = void>
using Handler = typename detail::HandlerFor<T>::type;

// MakeHandler(this, &Owner::Method): the payload type is read from the method's parameter.
template <class Target, class Method>
requires std::is_member_function_pointer_v<Method> Handler<typename detail::PayloadOf<Method>::type>
MakeHandler(Target* target, Method method) {
    return {target, method};
}

template <class Function>
requires std::is_function_v<Function> Handler<typename detail::PayloadOf<Function>::type>
MakeHandler(Function* function) {
    return {function};
}

}  // namespace glimmer
