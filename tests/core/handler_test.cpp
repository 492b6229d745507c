// Handler identity: equal exactly when bound to the same target and the same function.
#include "core/handler.h"

#include <gtest/gtest.h>

#include <string>

namespace glimmer {
namespace {

// The tests see through calls and last whether a bound method ran and on which object.
struct Base {
    virtual ~Base() = default;
    void Plain() { ++calls; }
    virtual void Virtual() { ++calls; }
    void Take(const std::string& s) { last = s; }
    int calls = 0;
    std::string last;
};

// Adding 10 where Base adds 1 tells the override's run apart from the base version's.
struct Derived : Base {
    void Virtual() override { calls += 10; }
    void Other() {}
};

// A free function has no object to count in, so the count is global and a test resets it before
// use.
int freeCalls = 0;
void FreeA() {
    ++freeCalls;
}
void FreeB() {}

TEST(HandlerTest, EqualityFollowsTargetAndOperation) {
    Base a, b;
    Derived d;
    struct Case {
        const char* what;
        Handler<> left, right;
        bool equal;
    };
    // The derived and base pointer row binds one object through two pointer types, and the
    // handlers must still be equal. The Derived::Other row keeps the object and changes the
    // method, which is enough to make them differ.
    const Case cases[] = {
        {"same target, same method", MakeHandler(&a, &Base::Plain), MakeHandler(&a, &Base::Plain),
         true},
        {"other target", MakeHandler(&a, &Base::Plain), MakeHandler(&b, &Base::Plain), false},
        {"other method", MakeHandler(&a, &Base::Plain), MakeHandler(&a, &Base::Virtual), false},
        {"derived and base pointer to one object", MakeHandler(&d, &Base::Plain),
         MakeHandler(static_cast<Base*>(&d), &Base::Plain), true},
        {"virtual method, same object", MakeHandler(&d, &Base::Virtual),
         MakeHandler(&d, &Base::Virtual), true},
        {"method of the derived class", MakeHandler(&d, &Derived::Other),
         MakeHandler(&d, &Base::Plain), false},
        {"same free function", MakeHandler(&FreeA), MakeHandler(&FreeA), true},
        {"other free function", MakeHandler(&FreeA), MakeHandler(&FreeB), false},
        {"free function and method", MakeHandler(&FreeA), MakeHandler(&a, &Base::Plain), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.left == c.right, c.equal) << c.what;
        // Swapping the sides checks that equality is symmetric, also where the two handlers were
        // made from different pointer types.
        EXPECT_EQ(c.right == c.left, c.equal) << c.what;
    }
}

TEST(HandlerTest, CallsReachTheBoundTargetThroughVirtualDispatch) {
    Derived d;
    Base& asBase = d;
    // The pointer and the method are both named through Base, yet calls becomes 10, the override's
    // step, and not 1.
    MakeHandler(&asBase, &Base::Virtual)();
    EXPECT_EQ(d.calls, 10);

    Base a;
    // The handler's argument type is std::string while Take wants a const reference; binding
    // accepts the difference, and the literal in the call below is converted to a string first.
    Handler<std::string> take = MakeHandler(&a, &Base::Take);
    take("payload");
    EXPECT_EQ(a.last, "payload");

    freeCalls = 0;
    // A function pointer converts to a Handler directly, without MakeHandler.
    Handler<> free = &FreeA;
    free();
    EXPECT_EQ(freeCalls, 1);
}

}  // namespace
}  // namespace glimmer
