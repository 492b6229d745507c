// Makes permission bits bind for the life of the object even in a test run as root: the
// capabilities that pass over them are dropped from this thread's effective set, and raised
// again afterwards. As any other user the bits bind anyway and nothing changes.
#pragma once

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace testing_support {

class PermissionBitsApply {
  public:
    PermissionBitsApply() {
        if (::geteuid() != 0) {
            applies_ = true;
            return;
        }
        if (::syscall(SYS_capget, &header_, saved_) != 0) return;
        __user_cap_data_struct lowered[2] = {saved_[0], saved_[1]};
        for (int cap : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER}) {
            lowered[cap / 32].effective &= ~(1u << (cap % 32));
        }
        dropped_ = ::syscall(SYS_capset, &header_, lowered) == 0;
        applies_ = dropped_;
    }
    ~PermissionBitsApply() {
        if (dropped_) ::syscall(SYS_capset, &header_, saved_);
    }
    PermissionBitsApply(const PermissionBitsApply&) = delete;
    PermissionBitsApply& operator=(const PermissionBitsApply&) = delete;

    // Whether the bits bind now; a test that needs them checks this first.
    bool applies() const { return applies_; }

  private:
    __user_cap_header_struct header_{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct saved_[2]{};
    bool dropped_ = false;
    bool applies_ = false;
};

}  // namespace testing_support
