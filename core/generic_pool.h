// GenericPool<T>: idle objects of one kind kept on a stack and handed out again, with hooks
// for making, returning and taking; shared pools are linked under a GenericSign.
//
// Who owns what: the pool holds its idle objects as T values and gives them up the way T
// does. T must be nullable (null stands for "none"): a smart pointer, an engine::Ref, or a raw
// pointer to a scene object. Scene objects belong to the scene, so a dropped one (full pool,
// Clear) stays in the scene, inactive if the return hook made it so. Plain objects must be
// pooled through std::shared_ptr or std::unique_ptr, so a dropped one is freed, not leaked;
// raw pointers to anything else do not compile.
#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/generic_sign.h"
#include "engine/base/base.h"
#include "engine/scene/scene.h"

namespace glimmer {

template <class T>
class GenericPool {
    static_assert(std::movable<T> && std::constructible_from<T, std::nullptr_t>,
                  "pool elements are nullable handles: pointers, smart pointers or Refs");
    static_assert(!std::is_pointer_v<T> ||
                      std::derived_from<std::remove_cv_t<std::remove_pointer_t<T>>, engine::Object>,
                  "a raw pointer would leak dropped objects unless the scene owns them: "
                  "pool plain objects as std::shared_ptr or std::unique_ptr");

  public:
    using Maker = std::function<T()>;
    using Hook = std::function<void(const T&)>;

    // Nothing is made in advance; a negative maxCount is refused.
    GenericPool(Maker creatT, Hook enPool, Hook dePool, int32_t maxCount)
        : maxCount_(maxCount),
          creatT_(std::move(creatT)),
          enPool_(std::move(enPool)),
          dePool_(std::move(dePool)) {
        if (maxCount < 0) throw std::invalid_argument("pool maxCount must not be negative");
        poolSt_.reserve(static_cast<size_t>(maxCount));
    }
    GenericPool(GenericPool&&) noexcept = default;
    GenericPool& operator=(GenericPool&&) noexcept = default;
    GenericPool(const GenericPool&) = delete;
    GenericPool& operator=(const GenericPool&) = delete;

    // The last returned idle object (after the take hook), else a new one from the maker
    // (no take hook: makers prepare their own), else null. An idle scene object that the
    // scene has destroyed since it came back is forgotten, never handed out.
    T GetT() {
        while (!poolSt_.empty()) {
            Idle idle = std::move(poolSt_.back());
            poolSt_.pop_back();
            if (!idle.StillExists()) continue;
            if (dePool_) dePool_(idle.item);
            return std::move(idle.item);
        }
        return creatT_ ? creatT_() : T(nullptr);
    }

    // Runs the return hook, then keeps t if there is room; otherwise t is let go. Null is
    // not an object and is ignored, so it never comes back out in place of a made one.
    void EnPool(T t) {
        if (t == nullptr) return;
        if (enPool_) enPool_(t);
        if (poolSt_.size() < static_cast<size_t>(maxCount_)) poolSt_.push_back(Idle(std::move(t)));
    }

    // Forgets the hooks and lets every idle object go; afterwards the pool gives out only null.
    void Clear() {
        creatT_ = nullptr;
        enPool_ = nullptr;
        dePool_ = nullptr;
        poolSt_.clear();
    }

    int32_t maxCount() const { return maxCount_; }
    // Keeps up to maxCount idle objects from now on, if that is more than it kept.
    void Widen(int32_t maxCount) {
        if (maxCount <= maxCount_) return;
        maxCount_ = maxCount;
        poolSt_.reserve(static_cast<size_t>(maxCount));
    }
    // How many idle objects the pool holds now.
    size_t idleCount() const { return poolSt_.size(); }

    // The shared pool of sign: made by creat on the first link, the same pool afterwards.
    static std::shared_ptr<GenericPool> LinkSignPool(GenericSign sign,
                                                     const std::function<GenericPool()>& creat) {
        SharedPools& shared = sharedPools();
        auto found = shared.Dic_SignPools.find(sign);
        if (found != shared.Dic_SignPools.end()) {
            ++shared.Dic_SignPoolCount[sign];
            return found->second;
        }
        auto pool = std::make_shared<GenericPool>(creat());
        shared.Dic_SignPools.emplace(sign, pool);
        shared.Dic_SignPoolCount[sign] = 1;
        return pool;
    }

    // The last unlink clears the pool and forgets it; a later link makes a fresh one.
    static void UnLinkSignPool(GenericSign sign) {
        SharedPools& shared = sharedPools();
        auto count = shared.Dic_SignPoolCount.find(sign);
        if (count == shared.Dic_SignPoolCount.end()) {
            engine::Log::Error("no find sign pool");
            return;
        }
        if (--count->second > 0) return;
        auto pool = shared.Dic_SignPools.find(sign);
        pool->second->Clear();
        shared.Dic_SignPools.erase(pool);
        shared.Dic_SignPoolCount.erase(count);
    }

  private:
    struct SharedPools {
        std::map<GenericSign, std::shared_ptr<GenericPool>> Dic_SignPools;
        std::map<GenericSign, int32_t> Dic_SignPoolCount;
    };
    // Never destroyed, so owners torn down late at exit can still unlink.
    static SharedPools& sharedPools() {
        static SharedPools* instance = new SharedPools();
        return *instance;
    }

    // An idle object, with the life token of a raw scene object so that its end is seen
    // without touching freed memory (a Ref carries its own).
    struct Idle {
        explicit Idle(T t) : item(std::move(t)) {
            if constexpr (std::is_pointer_v<T>) life = item->LifeToken();
        }
        bool StillExists() const {
            if constexpr (std::is_pointer_v<T>) {
                return !life.expired() && !DestroyRequested(item);
            } else if constexpr (requires { item.get(); }) {
                return item.get() != nullptr && !DestroyRequested(item.get());
            } else {
                return true;
            }
        }
        template <class U>
        static bool DestroyRequested(const U* object) {
            if constexpr (requires { object->destroyRequested(); }) {
                return object->destroyRequested();
            } else {
                return false;
            }
        }

        T item;
        std::weak_ptr<char> life;
    };

    int32_t maxCount_;
    std::vector<Idle> poolSt_;  // the top of the stack is the back
    Maker creatT_;
    Hook enPool_;
    Hook dePool_;
};

}  // namespace glimmer
