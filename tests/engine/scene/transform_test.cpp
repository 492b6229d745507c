// World and drawn matrices are kept between reads: every change to a transform, its parents or
// its place in the tree must show in the next read, here and in every object under it.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/base/matrix.h"
#include "support/engine_fixture.h"

namespace {

using engine::GameObject;
using engine::Matrix4x4;
using engine::Transform;
using engine::Vector3;

// The world matrix made from nothing kept: every local TRS down the chain, multiplied.
Matrix4x4 FreshWorld(const Transform& t, bool drawn) {
    Matrix4x4 local = Matrix4x4::TRS(drawn ? t.drawnLocalPosition() : t.localPosition(),
                                     t.localEulerAngles(), t.localScale());
    const Transform* p = t.parent();
    return p ? FreshWorld(*p, drawn) * local : local;
}

void ExpectSame(const Matrix4x4& got, const Matrix4x4& want, const std::string& what) {
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 4; ++j) {
            EXPECT_NEAR(got.m[i][j], want.m[i][j], 1e-4) << what << " m[" << i << "][" << j << "]";
        }
    }
}

// A root, a child and a grandchild, plus another root to move things under; each read once
// so that every cache is filled before the change.
class TransformCacheTest : public testing_support::EngineTest {
  public:
    TransformCacheTest()
        : root(scene().CreateObject("root")),
          child(scene().CreateObject("child", &root)),
          grandchild(scene().CreateObject("grandchild", &child)),
          other(scene().CreateObject("other")) {
        root.transform().set_localPosition({2, 1, 0});
        root.transform().set_localEulerAngles({0, 0, 30});
        child.transform().set_localPosition({1, 0, 0});
        child.transform().set_localScale({2, 2, 1});
        grandchild.transform().set_localPosition({0, 1, 0});
        other.transform().set_localPosition({-5, 3, 0});
        other.transform().set_localEulerAngles({0, 0, -90});
        ReadAll();
    }

    void ReadAll() {
        for (GameObject* o : {&root, &child, &grandchild, &other}) {
            (void)o->transform().LocalToWorld();
            (void)o->transform().WorldToLocal();
            (void)o->transform().DrawnLocalToWorld();
        }
    }

    void ExpectFresh(const std::string& what) {
        for (GameObject* o : {&root, &child, &grandchild, &other}) {
            const Transform& t = o->transform();
            std::string at = what + ", " + o->name();
            ExpectSame(t.LocalToWorld(), FreshWorld(t, false), at + " world");
            ExpectSame(t.DrawnLocalToWorld(), FreshWorld(t, true), at + " drawn");
            ExpectSame(t.WorldToLocal(), FreshWorld(t, false).Inverse(), at + " inverse");
            Vector3 back = t.InverseTransformPoint(t.TransformPoint({0.5f, -2, 0}));
            EXPECT_NEAR(back.x, 0.5f, 1e-4) << at;
            EXPECT_NEAR(back.y, -2, 1e-4) << at;
        }
    }

    GameObject& root;
    GameObject& child;
    GameObject& grandchild;
    GameObject& other;
};

TEST_F(TransformCacheTest, EveryChangeShowsInTheNextReadDownTheTree) {
    struct Case {
        const char* what;
        std::function<void(TransformCacheTest&)> change;
    };
    const std::vector<Case> cases = {
        {"root moved",
         [](auto& t) {
             t.root.transform().set_localPosition({-3, 4, 0});
         }},
        {"root turned",
         [](auto& t) {
             t.root.transform().set_localEulerAngles({0, 0, 75});
         }},
        {"root scaled",
         [](auto& t) {
             t.root.transform().set_localScale({0.5f, 3, 1});
         }},
        {"child moved in world",
         [](auto& t) {
             t.child.transform().set_position({7, -1, 0});
         }},
        {"child turned in world",
         [](auto& t) {
             t.child.transform().set_eulerAngles({0, 0, 120});
         }},
        {"root drawn elsewhere",
         [](auto& t) {
             t.root.transform().set_drawnLocalPosition({9, 9, 0});
         }},
        {"child drawn elsewhere, then moved",
         [](auto& t) {
             t.child.transform().set_drawnLocalPosition({4, 4, 0});
             t.ReadAll();
             t.child.transform().set_localPosition({0, 2, 0});
         }},
        {"child's drawn position forgotten",
         [](auto& t) {
             t.child.transform().set_drawnLocalPosition({4, 4, 0});
             t.ReadAll();
             t.child.transform().ForgetDrawnPosition();
         }},
        {"child moved under another parent", [](auto& t) { t.child.SetParent(&t.other); }},
        {"child moved under another parent, world kept",
         [](auto& t) { t.child.SetParent(&t.other, true); }},
        {"grandchild made a root", [](auto& t) { t.grandchild.SetParent(nullptr); }},
        {"two changes before one read",
         [](auto& t) {
             t.root.transform().set_localPosition({1, 1, 0});
             t.grandchild.transform().set_localEulerAngles({0, 0, 45});
         }},
        // The child's caches are stale already when the root moves: the root's move must
        // still reach the grandchild.
        {"child changed, then root, read once",
         [](auto& t) {
             t.child.transform().set_localPosition({3, 0, 0});
             (void)t.root.transform().LocalToWorld();
             t.root.transform().set_localPosition({0, -6, 0});
         }},
    };
    for (const Case& c : cases) {
        TransformCacheTest& t = *this;
        // Each case starts from the same tree, every cache filled.
        root.transform().set_localPosition({2, 1, 0});
        root.transform().set_localEulerAngles({0, 0, 30});
        root.transform().set_localScale({1, 1, 1});
        child.SetParent(&root);
        child.transform().set_localPosition({1, 0, 0});
        child.transform().set_localEulerAngles({0, 0, 0});
        grandchild.SetParent(&child);
        grandchild.transform().set_localPosition({0, 1, 0});
        grandchild.transform().set_localEulerAngles({0, 0, 0});
        ReadAll();
        ExpectFresh(std::string(c.what) + " (before)");
        c.change(t);
        ExpectFresh(c.what);
    }
}

TEST_F(TransformCacheTest, WorldPositionsAreWhereTheChainPutsThem) {
    // Root at (2, 1) turned 30 degrees; child one unit along the turned x axis, scaled 2;
    // grandchild one unit up in the child's space, so two world units up the turned y axis.
    constexpr float kC = 0.8660254f, kS = 0.5f;
    Vector3 c = child.transform().position();
    EXPECT_NEAR(c.x, 2 + kC, 1e-5);
    EXPECT_NEAR(c.y, 1 + kS, 1e-5);
    Vector3 g = grandchild.transform().position();
    EXPECT_NEAR(g.x, 2 + kC - 2 * kS, 1e-5);
    EXPECT_NEAR(g.y, 1 + kS + 2 * kC, 1e-5);

    root.transform().set_localPosition({0, 0, 0});
    g = grandchild.transform().position();
    EXPECT_NEAR(g.x, kC - 2 * kS, 1e-5);
    EXPECT_NEAR(g.y, kS + 2 * kC, 1e-5);
}

TEST_F(TransformCacheTest, CopiesStartFromTheirOwnParent) {
    GameObject& tpl = scene().CreateTemplate("tpl");
    tpl.transform().set_localPosition({1, 2, 0});
    scene().CreateObject("part", &tpl).transform().set_localPosition({0, 1, 0});
    (void)tpl.FindChild("part")->transform().position();

    GameObject& copy = scene().Instantiate(tpl, &other);
    GameObject* part = copy.FindChild("part");
    ASSERT_NE(part, nullptr);
    ExpectSame(part->transform().LocalToWorld(), FreshWorld(part->transform(), false), "copy");
    // other at (-5, 3) turned -90: local (1, 3) lands at (-5 + 3, 3 - 1).
    EXPECT_NEAR(part->transform().position().x, -2, 1e-5);
    EXPECT_NEAR(part->transform().position().y, 2, 1e-5);
}

}  // namespace
