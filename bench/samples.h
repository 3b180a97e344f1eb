#pragma once
// Medians and spreads of timed runs, for the benchmarks of whole processes.

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

struct Spread {
    double median = 0, p25 = 0, p75 = 0, min = 0, max = 0;
};

// The quantile q (0..1) of sorted values, interpolated between the two nearest.
inline double quantile(const std::vector<double>& sorted, double q) {
    if (sorted.empty()) return 0;
    const double at = q * static_cast<double>(sorted.size() - 1);
    const auto lo = static_cast<std::size_t>(at);
    const std::size_t hi = std::min(lo + 1, sorted.size() - 1);
    return sorted[lo] + (sorted[hi] - sorted[lo]) * (at - static_cast<double>(lo));
}

inline Spread spreadOf(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    Spread s;
    if (values.empty()) return s;
    s.median = quantile(values, 0.5);
    s.p25 = quantile(values, 0.25);
    s.p75 = quantile(values, 0.75);
    s.min = values.front();
    s.max = values.back();
    return s;
}

// "12.34 (quartiles 11.90-12.80, range 11.20-15.00)" with the given number of decimals.
inline std::string spreadText(const Spread& s, int decimals) {
    char buf[160];
    std::snprintf(buf, sizeof buf, "%.*f (quartiles %.*f-%.*f, range %.*f-%.*f)", decimals,
                  s.median, decimals, s.p25, decimals, s.p75, decimals, s.min, decimals, s.max);
    return buf;
}
