// Key scripts for the headless host: plain bytes, or EXT | scan code for an
// extended key.
#pragma once

#include <cstdint>
#include <vector>

#include "pc/hosts/headless.h"

namespace test_support {

constexpr int EXT = 0x100;

inline void type_keys(pc::headless::HeadlessHost& host, const std::vector<int>& keys) {
    for (int k : keys) {
        if (k & EXT)
            host.extended(static_cast<uint8_t>(k & 0xFF));
        else
            host.key(static_cast<uint8_t>(k));
    }
}

}  // namespace test_support
