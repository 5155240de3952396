// The middle of a set of measurements, so that one slow run does not move a
// figure; -1 when nothing was measured.
#pragma once

#include <algorithm>
#include <vector>

inline double median(std::vector<double> v) {
    if (v.empty()) return -1;
    std::sort(v.begin(), v.end());
    size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}
