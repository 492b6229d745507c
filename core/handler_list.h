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
    // The stage of an entry added at the end, outside any order of stages.
    static constexpr int kNoStage = -1;

    HandlerList() = default;

    bool empty() const { return !items_ || items_->empty(); }
    size_t size() const { return items_ ? items_->size() : 0; }

    HandlerList Added(const HandlerType& handler) const {
        auto items = Copy();
        items->push_back({handler, kNoStage});
        return HandlerList(std::move(items));
    }

    // With handler after every entry of its stage or an earlier one and before the first
    // entry of a later stage. Entries added without a stage stay where they are and are
    // passed over, so staged entries always run in the order of their stages.
    HandlerList AddedInStage(const HandlerType& handler, int stage) const {
        auto items = Copy();
        auto at = items->begin();
        while (at != items->end() && !(at->stage > stage)) ++at;
        items->insert(at, {handler, stage});
        return HandlerList(std::move(items));
    }

    // Without the most recently added entry equal to handler; this same list if none is.
    HandlerList WithoutLast(const HandlerType& handler) const {
        if (!items_) return *this;
        for (size_t i = items_->size(); i-- > 0;) {
            if ((*items_)[i].handler == handler) {
                auto items = Copy();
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
        std::shared_ptr<const std::vector<Entry>> hold = items_;
        for (const Entry& entry : *hold) entry.handler(args...);
    }

  private:
    struct Entry {
        HandlerType handler;
        int stage;
    };

    explicit HandlerList(std::shared_ptr<const std::vector<Entry>> items)
        : items_(std::move(items)) {}

    std::shared_ptr<std::vector<Entry>> Copy() const {
        return items_ ? std::make_shared<std::vector<Entry>>(*items_)
                      : std::make_shared<std::vector<Entry>>();
    }

    std::shared_ptr<const std::vector<Entry>> items_;
};

}  // namespace glimmer
