/*
 * Listens for level_swear from Awake to OnDestroy and answers each one with level_swear_end, sent
 * through a delay of 1.
 */
#include "app/flow_stand_ins.h"

#include "core/generic_msg.h"
#include "core/generic_tools.h"

namespace glimmer {

void InterludeStandIn::Awake() {
    GenericMsg<>::AddReceiver(GenericSign::level_swear,
                              MakeHandler(this, &InterludeStandIn::OnSwear));
}

void InterludeStandIn::OnDestroy() {
    GenericMsg<>::DelReceiver(GenericSign::level_swear,
                              MakeHandler(this, &InterludeStandIn::OnSwear));
}

void InterludeStandIn::OnSwear() {
    // The lambda captures nothing, so it doesn't depend on this component still existing.
    GenericTools::DelayFun(1, [] { GenericMsg<>::Trigger(GenericSign::level_swear_end); });
}

}  // namespace glimmer
