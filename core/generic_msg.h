// The signal bus: static registries of handlers keyed by GenericSign, one per payload type.
// GenericMsg<> carries nothing; GenericMsg<T> hands each handler one T. The registries of
// different payload types know nothing of each other.
#pragma once

#include <cstdint>
#include <map>

#include "core/generic_sign.h"
#include "core/handler.h"
#include "core/handler_list.h"

namespace glimmer {

namespace detail {

template <class T>
class SignRegistry {
  public:
    using HandlerType = Handler<T>;

    // Repeats the operation that returned it, so registrations chain:
    // GenericMsg<>::AddReceiver(s1, h1)(s2, h2)(s3, h3);
    class Recursion {
      public:
        Recursion operator()(GenericSign sign, const HandlerType& receiver) const {
            return operation_(sign, receiver);
        }

      private:
        friend class SignRegistry;
        using Operation = Recursion (*)(GenericSign, const HandlerType&);
        explicit Recursion(Operation operation) : operation_(operation) {}
        Operation operation_;
    };

    // Appends receiver to the sign's list; the same handler may stand in it more than once.
    static Recursion AddReceiver(GenericSign sign, const HandlerType& receiver) {
        Add(sign,
            [&receiver](const HandlerList<HandlerType>& list) { return list.Added(receiver); });
        return Recursion(&SignRegistry::AddReceiver);
    }

    // Puts receiver after the handlers of its stage and the earlier ones, before those of a
    // later stage; handlers added by AddReceiver keep their places. Counted as an add.
    static void AddStagedReceiver(GenericSign sign, int stage, const HandlerType& receiver) {
        Add(sign, [&receiver, stage](const HandlerList<HandlerType>& list) {
            return list.AddedInStage(receiver, stage);
        });
    }

    // Removes the latest handler equal to receiver. The count drops even when nothing was
    // removed, so it is the number of adds minus removes, not the length of the list.
    static Recursion DelReceiver(GenericSign sign, const HandlerType& receiver) {
        Registry& r = registry();
        auto list = r.dic_Receivers.find(sign);
        if (list != r.dic_Receivers.end()) {
            list->second = list->second.WithoutLast(receiver);
            --r.dic_ReceiverCount[sign];
            if (list->second.empty()) {
                r.dic_Receivers.erase(list);
                r.dic_ReceiverCount.erase(sign);
            }
        }
        return Recursion(&SignRegistry::DelReceiver);
    }

    // Drops every handler and count of this payload type, so a test leaves the process-wide
    // registry as it found it.
    static void ForgetForTesting() {
        Registry& r = registry();
        r.dic_Receivers.clear();
        r.dic_ReceiverCount.clear();
    }

    static int32_t GetReceiverCount(GenericSign sign) {
        const Registry& r = registry();
        auto count = r.dic_ReceiverCount.find(sign);
        return count != r.dic_ReceiverCount.end() ? count->second : 0;
    }

  protected:
    // The list as it stands now; a raise calls this copy even if handlers change the registry.
    static HandlerList<HandlerType> Receivers(GenericSign sign) {
        const Registry& r = registry();
        auto list = r.dic_Receivers.find(sign);
        return list != r.dic_Receivers.end() ? list->second : HandlerList<HandlerType>();
    }

  private:
    template <class Extend>
    static void Add(GenericSign sign, const Extend& extended) {
        Registry& r = registry();
        auto list = r.dic_Receivers.find(sign);
        if (list != r.dic_Receivers.end()) {
            list->second = extended(list->second);
            ++r.dic_ReceiverCount[sign];
        } else {
            r.dic_Receivers.emplace(sign, extended(HandlerList<HandlerType>()));
            r.dic_ReceiverCount[sign] = 1;
        }
    }

    struct Registry {
        std::map<GenericSign, HandlerList<HandlerType>> dic_Receivers;
        std::map<GenericSign, int32_t> dic_ReceiverCount;
    };

    // Never destroyed, so owners torn down late at exit can still remove their handlers.
    static Registry& registry() {
        static Registry* instance = new Registry();
        return *instance;
    }
};

}  // namespace detail

template <class T = void>
class GenericMsg : public detail::SignRegistry<T> {
  public:
    // Calls every handler of sign, oldest first, before returning.
    static void Trigger(GenericSign sign, T data) { GenericMsg::Receivers(sign).Call(data); }
};

template <>
class GenericMsg<void> : public detail::SignRegistry<void> {
  public:
    static void Trigger(GenericSign sign) { Receivers(sign).Call(); }
};

}  // namespace glimmer
