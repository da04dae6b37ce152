// Running count, sum and sum of squares of integer positions, for the means and standard
// deviations of the second-pass features.
#pragma once

#include <cmath>
#include <cstdint>

namespace zanto::engine {

struct Moments {
    int64_t n = 0;
    int64_t sum = 0;
    int64_t sumSq = 0;

    void Add(int64_t value) {
        ++n;
        sum += value;
        sumSq += value * value;
    }
    double Mean() const { return n > 0 ? static_cast<double>(sum) / static_cast<double>(n) : 0.0; }
    // Population standard deviation; the variance is formed exactly in integers first.
    double Deviation() const {
        if (n == 0) {
            return 0.0;
        }
        const int64_t scaledVariance = n * sumSq - sum * sum;
        return std::sqrt(static_cast<double>(scaledVariance)) / static_cast<double>(n);
    }
};

} // namespace zanto::engine
