// Which canvases a frame draws, and in what order: active and enabled ones not inside another
// canvas, by sorting order and then in scene order, following every switch as it happens.
#include "engine/ui/canvas.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "support/engine_fixture.h"

namespace {

using engine::GameObject;
using engine::ui::Canvas;

class CanvasListTest : public testing_support::EngineTest {
  protected:
    Canvas& Add(const std::string& name, GameObject* parent = nullptr, int order = 0) {
        GameObject& object = scene().CreateObject(name, parent);
        Canvas& canvas = object.AddComponent<Canvas>();
        canvas.set_sortingOrder(order);
        return canvas;
    }
    std::string Drawn() {
        std::string names;
        for (Canvas* canvas : Canvas::ActiveCanvases(scene())) {
            names += (names.empty() ? "" : " ") + canvas->gameObject().name();
        }
        return names;
    }
};

TEST_F(CanvasListTest, ActiveEnabledOutermostBySortingOrderThenSceneOrder) {
    GameObject& holder = scene().CreateObject("holder");
    Canvas& a = Add("a");
    Canvas& b = Add("b", &holder);
    Canvas& c = Add("c");
    Canvas& nested = Add("nested", &c.gameObject());
    (void)nested;
    // The holder came first, so its canvases do, d too though it was made last: scene order,
    // not the order they were made or enabled in.
    Canvas& d = Add("d", &holder);
    EXPECT_EQ(Drawn(), "b d a c");

    struct Case {
        const char* what;
        std::function<void()> change;
        const char* drawn;
    };
    const std::vector<Case> cases = {
        {"a drawn last", [&] { a.set_sortingOrder(5); }, "b d c a"},
        {"c drawn first", [&] { c.set_sortingOrder(-1); }, "c b d a"},
        {"b disabled", [&] { b.set_enabled(false); }, "d a c"},
        {"holder deactivated", [&] { holder.SetActive(false); }, "a c"},
        {"c deactivated: its nested one stays inside it", [&] { c.gameObject().SetActive(false); },
         "b d a"},
        {"d moved under c", [&] { d.gameObject().SetParent(&c.gameObject()); }, "b a c"},
        {"b destroyed", [&] { scene().Destroy(b.gameObject()); }, "d a c"},
    };
    for (const Case& k : cases) {
        k.change();
        EXPECT_EQ(Drawn(), k.drawn) << k.what;
        if (std::string(k.what) == "b destroyed") break;
        // Back as it was.
        a.set_sortingOrder(0);
        c.set_sortingOrder(0);
        b.set_enabled(true);
        holder.SetActive(true);
        c.gameObject().SetActive(true);
        d.gameObject().SetParent(&holder);
        ASSERT_EQ(Drawn(), "b d a c") << "after " << k.what;
    }
    StepFrame();
    EXPECT_EQ(Drawn(), "d a c") << "freed at the end of the frame";
}

}  // namespace
