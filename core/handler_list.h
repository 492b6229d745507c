// An ordered list of handlers that is never changed in place: adding or removing makes a new
// list, so whoever took the list before (a running raise) keeps calling exactly that one.
#pragma once

#include <memory>
#include <utility>
#include <vector>

namespace glimmer {

template <class HandlerType>
class HandlerList {
  public:
    HandlerList() = default;

    bool empty() const { return !items_ || items_->empty(); }
    size_t size() const { return items_ ? items_->size() : 0; }

    HandlerList Added(const HandlerType& handler) const {
        auto items = items_ ? std::make_shared<std::vector<HandlerType>>(*items_)
                            : std::make_shared<std::vector<HandlerType>>();
        items->push_back(handler);
        return HandlerList(std::move(items));
    }

    // Without the most recently added entry equal to handler; this same list if none is.
    HandlerList WithoutLast(const HandlerType& handler) const {
        if (!items_) return *this;
        for (size_t i = items_->size(); i-- > 0;) {
            if ((*items_)[i] == handler) {
                auto items = std::make_shared<std::vector<HandlerType>>(*items_);
                items->erase(items->begin() + static_cast<std::ptrdiff_t>(i));
                return HandlerList(std::move(items));
            }
        }
        return *this;
    }

    // Calls every entry in order; a throwing handler ends the call and the exception goes on.
    template <class... Args>
    void Call(const Args&... args) const {
        if (!items_) return;
        // Hold the list: a handler may replace the registry's copy while this runs.
        std::shared_ptr<const std::vector<HandlerType>> hold = items_;
        for (const HandlerType& handler : *hold) handler(args...);
    }

  private:
    explicit HandlerList(std::shared_ptr<const std::vector<HandlerType>> items)
        : items_(std::move(items)) {}

    std::shared_ptr<const std::vector<HandlerType>> items_;
};

}  // namespace glimmer
