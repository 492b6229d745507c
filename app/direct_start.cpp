#include "app/direct_start.h"

#include "core/generic_msg.h"
#include "core/generic_tools.h"

namespace glimmer {

void DirectStart::Awake() {
    GenericMsg<>::AddReceiver(GenericSign::level_swear, MakeHandler(this, &DirectStart::OnSwear));
    registered_ = true;
}

void DirectStart::OnDestroy() {
    Forget();
}

void DirectStart::Forget() {
    if (!registered_) return;
    GenericMsg<>::DelReceiver(GenericSign::level_swear, MakeHandler(this, &DirectStart::OnSwear));
    registered_ = false;
}

// A frame later, as the skip button would end it: the interlude's own handlers of this
// level_swear run first, and the level starts on the frame it always has.
void DirectStart::OnSwear() {
    Forget();
    GenericTools::DelayFun(1, [] { GenericMsg<>::Trigger(GenericSign::level_swear_end); });
}

}  // namespace glimmer
