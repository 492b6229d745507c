// GenericTools: the game's static toolbox. Delayed calls and easing, list helpers, a keyed
// cache, coloured logging, a class lookup, transform helpers and text file helpers.
#pragma once

#include <any>
#include <cstddef>
#include <functional>
#include <iomanip>
#include <map>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/base/base.h"
#include "engine/loop/loop.h"
#include "engine/scene/scene.h"

namespace engine {
class Transform;
struct Camera;
struct Sprite;
}  // namespace engine

namespace glimmer {

class GenericTools {
  public:
    using ProgressFunction = std::function<void(float)>;
    using Callback = std::function<void()>;

    // The behaviour that hosts every delayed call, on the scene object "delaygo".
    class DelayComponent : public engine::Behaviour {};

    // Delayed calls and easing.
    static engine::RoutineHandle DelayFun(float delayTime, ProgressFunction delayingFun,
                                          Callback callBack);
    static engine::RoutineHandle DelayFun(int frame, Callback callback);
    static engine::Routine DelayFun_Cor(float delayTime, ProgressFunction delayingFun,
                                        Callback callBack);
    static engine::Routine DelayFun_Cor(int frame, Callback callback);
    static engine::RoutineHandle StartRoutine(engine::Routine routine);
    // A null handle stops every routine on the host.
    static void StopRoutine(engine::RoutineHandle cor);
    static float TrapezoidF(float f, float side);
    static float SShapeF(float f);

    // Exchanges two entries; throws std::out_of_range "swap toolscollection error" when
    // either index lies outside the list.
    template <class List>
    static void Swap(List& array, int l, int r) {
        const auto count = static_cast<long long>(std::size(array));
        if (l < 0 || r < 0 || l >= count || r >= count) {
            throw std::out_of_range("swap toolscollection error");
        }
        using std::swap;
        swap(array[static_cast<size_t>(l)], array[static_cast<size_t>(r)]);
    }

    // The keyed object cache.
    static void CacheSth(const std::string& key, std::any sth);
    // The object under key, or an empty any.
    static std::any GetCache(const std::string& key);
    static std::any PopCache(const std::string& key);
    static void ClearCache();

    // Every registered class whose direct base is parentClass.
    static std::vector<std::type_index> GetChildClass(std::type_index parentClass);

    // Logs "<color=#RRGGBB>" + every object's text + "</color>".
    template <class... Things>
    static void ColorLog(engine::Color col, const Things&... sths) {
        std::ostringstream text;
        text << "<color=#" << std::uppercase << std::hex << std::setfill('0');
        for (float channel : {col.r, col.g, col.b}) {
            text << std::setw(2) << static_cast<int>(engine::Color::ToByte(channel));
        }
        text << std::dec << std::nouppercase << '>';
        ((text << sths), ...);
        text << "</color>";
        engine::Log::Info(text.str());
    }

    // Bisection: the index of an entry equal to item, else of the first greater one.
    template <class List, class T>
    static int GreaterOrEqual(const List& array, const T& item) {
        int lo = 0;
        int hi = static_cast<int>(std::size(array));
        while (lo < hi) {
            int mid = lo + (hi - lo) / 2;
            const auto& entry = array[static_cast<size_t>(mid)];
            if (entry == item) return mid;
            if (item < entry) {
                hi = mid;
            } else {
                lo = mid + 1;
            }
        }
        return lo;
    }

    template <class Map, class Key, class Val>
    static void ReAdd(Map& dic, const Key& key, const Val& val) {
        dic[key] = val;
    }

    static void TurnBack(engine::Transform& trs);
    static int ScaleToLRDir(const engine::Transform& trs);

    // The orthographic camera's extents, from its centre.
    static float HalfWidth(const engine::Camera& cam);
    static engine::Vector3 RightUp(const engine::Camera& cam);
    static engine::Vector3 FullScreen(const engine::Camera& cam);

    // path + ".jpg", else path + ".png", as a sprite of the whole image pivoted at its centre;
    // throws std::runtime_error "read file no path:" + path when neither exists.
    static engine::Sprite ReadSprite(const std::string& path);

    // Text files, UTF-8 without byte order mark.
    static void SaveFile(const std::string& path, const std::string& file);
    // Empty when the file is missing (an error is logged).
    static std::optional<std::string> ReadFile(const std::string& path);
    static std::vector<std::string> GetFilesName(const std::string& path,
                                                 const std::string& filetype);
    static void TraverseTxtFiles(const std::string& path,
                                 const std::function<std::string(const std::string&)>& deal);
    static void RenameFile(const std::string& oldpath, const std::string& newpath);
    static void DeleteFile(const std::string& path);

  private:
    static DelayComponent& Delay();
    static void CreatDelayGO();
    static engine::Ref<DelayComponent> delayComponent;
};

}  // namespace glimmer
