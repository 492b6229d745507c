// GenericChannel<T>: at most one open channel per T, carrying one value and three handler
// lists, for the start, the steps (flow) and the end of a process. The owner raises a phase;
// every handler of it receives the channel's value.
#pragma once

#include <memory>
#include <optional>
#include <stdexcept>
#include <utility>

#include "core/handler.h"
#include "core/handler_list.h"

namespace glimmer {

template <class T>
class GenericChannel {
  public:
    using HandlerType = Handler<T>;
    using Receiver = std::optional<HandlerType>;

    // Opens a channel carrying data in place of any earlier one, whose handlers are dropped.
    static void CreatChannel(T data) {
        instance() = std::make_shared<GenericChannel>(Key{}, std::move(data));
    }
    static void Clear() { instance().reset(); }
    static bool IsOpen() { return instance() != nullptr; }

    // The value of the open channel; asking with no open channel is a caller's error.
    static const T& Data() {
        if (!instance()) throw std::logic_error("no open channel");
        return instance()->data_;
    }

    static void TriggerS() { Raise(&GenericChannel::Channel_start); }
    static void Trigger() { Raise(&GenericChannel::Channel_flow); }
    static void TriggerE() { Raise(&GenericChannel::Channel_end); }

    // An absent handler leaves its phase alone; with no open channel nothing happens.
    static void AddReceiver(const Receiver& cs, const Receiver& cf, const Receiver& ce) {
        GenericChannel* channel = instance().get();
        if (channel == nullptr) return;
        if (cs) channel->Channel_start = channel->Channel_start.Added(*cs);
        if (cf) channel->Channel_flow = channel->Channel_flow.Added(*cf);
        if (ce) channel->Channel_end = channel->Channel_end.Added(*ce);
    }

    static void DelReceiver(const Receiver& cs, const Receiver& cf, const Receiver& ce) {
        GenericChannel* channel = instance().get();
        if (channel == nullptr) return;
        if (cs) channel->Channel_start = channel->Channel_start.WithoutLast(*cs);
        if (cf) channel->Channel_flow = channel->Channel_flow.WithoutLast(*cf);
        if (ce) channel->Channel_end = channel->Channel_end.WithoutLast(*ce);
    }

  private:
    // Only CreatChannel can make the key, so only it can make a channel.
    struct Key {
        explicit Key() = default;
    };

  public:
    GenericChannel(Key, T data) : data_(std::move(data)) {}

  private:
    using Phase = HandlerList<HandlerType> GenericChannel::*;

    // Holds the channel and the phase's list as they were when the raise began, so handlers
    // that close or reopen the channel neither free the value under the others nor change
    // who is called.
    static void Raise(Phase phase) {
        std::shared_ptr<const GenericChannel> channel = instance();
        if (!channel) return;
        HandlerList<HandlerType> list = (*channel).*phase;
        list.Call(channel->data_);
    }

    static std::shared_ptr<GenericChannel>& instance() {
        static auto* open = new std::shared_ptr<GenericChannel>();
        return *open;
    }

    const T data_;
    HandlerList<HandlerType> Channel_start;
    HandlerList<HandlerType> Channel_flow;
    HandlerList<HandlerType> Channel_end;
};

}  // namespace glimmer
