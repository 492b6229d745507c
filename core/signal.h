// The typed face of the signal bus. A Signal is one channel of the bus declared with its
// payload (and, where the order of its hearers matters, the stages they run in), so that a
// raise or a hearer with another payload does not build. Connections is what a behaviour
// keeps to hear signals: it removes exactly what it added when it goes.
#pragma once

#include <functional>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/generic_msg.h"

namespace glimmer {

// The stage type of a signal whose hearers run in the order they connected.
struct AnyOrder {};

template <class Payload, class Stage = AnyOrder>
class Signal {
  public:
    using PayloadType = Payload;
    using StageType = Stage;
    static constexpr bool kStaged = !std::is_same_v<Stage, AnyOrder>;
    static_assert(!kStaged || std::is_enum_v<Stage>,
                  "a signal's stages are an enumeration, listed in the order they run");

    constexpr explicit Signal(GenericSign sign) : sign_(sign) {}
    constexpr GenericSign sign() const { return sign_; }

    void Trigger() const {
        static_assert(std::is_void_v<Payload>,
                      "this signal carries a payload: raise it with Trigger(payload)");
        if constexpr (std::is_void_v<Payload>) GenericMsg<>::Trigger(sign_);
    }

    // The payload must be of the declared type itself: nothing converts on the way in.
    template <class Given>
    void Trigger(Given&& payload) const {
        static_assert(!std::is_void_v<Payload>,
                      "this signal carries no payload: raise it with Trigger()");
        constexpr bool declared = std::is_same_v<std::remove_cvref_t<Given>, Payload>;
        static_assert(declared || std::is_void_v<Payload>,
                      "this is not the payload type the signal is declared with");
        if constexpr (declared) GenericMsg<Payload>::Trigger(sign_, std::forward<Given>(payload));
    }

  private:
    GenericSign sign_;
};

namespace detail {
struct NotAHearer {};
// What a member function hears: its one parameter without const or &, void for none, and
// NotAHearer when it returns something or takes more.
template <class Method, class = void>
struct HeardBy {
    using type = NotAHearer;
};
template <class Method>
struct HeardBy<Method, std::void_t<typename PayloadOf<Method>::type>> {
    using type = typename PayloadOf<Method>::type;
};

template <class Payload, class Target, class Method>
constexpr bool Invocable() {
    if constexpr (std::is_void_v<Payload>) {
        return std::is_invocable_v<Method, Target*>;
    } else {
        return std::is_invocable_v<Method, Target*, const Payload&>;
    }
}
}  // namespace detail

class Connections {
  public:
    Connections() = default;
    // A copied behaviour connects its own hearers when it wakes: it takes none of these.
    Connections(const Connections&) {}
    Connections& operator=(const Connections&) = delete;
    ~Connections() { DropAll(); }

    // For a signal whose hearers run in the order they connected.
    template <class Payload, class Stage, class Target, class Method>
    void Listen(const Signal<Payload, Stage>& signal, Target* target, Method method) {
        static_assert(!Signal<Payload, Stage>::kStaged,
                      "the hearers of this signal run in declared stages: name the stage");
        Connect<Payload>(signal.sign(), std::nullopt, target, method);
    }

    // For a signal whose hearers run in declared stages: this one runs in stage.
    template <class Payload, class Stage, class GivenStage, class Target, class Method>
    void Listen(const Signal<Payload, Stage>& signal, GivenStage stage, Target* target,
                Method method) {
        static_assert(Signal<Payload, Stage>::kStaged,
                      "the hearers of this signal run in the order they connect: name no stage");
        static_assert(std::is_same_v<GivenStage, Stage>, "this is not one of the signal's stages");
        if constexpr (std::is_same_v<GivenStage, Stage>) {
            Connect<Payload>(signal.sign(), static_cast<int>(stage), target, method);
        }
    }

    // Removes every connection made here, latest first; the holder may connect again.
    void DropAll() {
        while (!drops_.empty()) {
            std::function<void()> drop = std::move(drops_.back());
            drops_.pop_back();
            drop();
        }
    }

    bool empty() const { return drops_.empty(); }

  private:
    template <class Payload, class Target, class Method>
    void Connect(GenericSign sign, std::optional<int> stage, Target* target, Method method) {
        static_assert(std::is_member_function_pointer_v<Method>,
                      "a hearer is a member function of the behaviour that connects it");
        constexpr bool heard = std::is_same_v<typename detail::HeardBy<Method>::type, Payload>;
        static_assert(heard,
                      "the hearer must take exactly the signal's payload (none, or the payload "
                      "by value or by const reference) and return nothing");
        constexpr bool callable = detail::Invocable<Payload, Target, Method>();
        static_assert(!heard || callable, "the hearer cannot be called on this target");
        if constexpr (heard && callable) {
            Handler<Payload> handler(target, method);
            if (stage) {
                GenericMsg<Payload>::AddStagedReceiver(sign, *stage, handler);
            } else {
                GenericMsg<Payload>::AddReceiver(sign, handler);
            }
            drops_.emplace_back(
                [sign, handler] { GenericMsg<Payload>::DelReceiver(sign, handler); });
        }
    }

    std::vector<std::function<void()>> drops_;
};

}  // namespace glimmer
