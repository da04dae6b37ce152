// Clamped cubic B-spline over a profile, evaluated by the Cox-de Boor recursion.
#include "engine/bspline.h"

#include <algorithm>
#include <array>
#include <cstddef>

namespace zanto::engine {
namespace {

constexpr int kDegree = 3;

// Knots 0,0,0,0,1,2,...,n-3,n-3,n-3,n-3: the positions always differ, so every inner
// knot steps by one.
std::vector<double> ClampedKnots(int n) {
    std::vector<double> knots(static_cast<std::size_t>(n) + 4, 0.0);
    for (int i = 4; i <= n; ++i) {
        knots[i] = knots[i - 1] + 1.0;
    }
    for (int i = n + 1; i <= n + 3; ++i) {
        knots[i] = knots[n];
    }
    return knots;
}

} // namespace

std::vector<double> ClampedBSpline(std::span<const double> values) {
    const int n = static_cast<int>(values.size());
    std::vector<double> result(values.size(), 0.0);
    if (n == 0) {
        return result;
    }
    const std::vector<double> t = ClampedKnots(n);
    for (int j = 0; j <= n - 2; ++j) {
        const double u = static_cast<double>(j) / (n - 1) * t[n + 3];
        // Only the degree-0 basis of the knot span holding u is 1; the cubic basis is
        // non-zero for the four functions ending at that span.
        // The knots rise, so the first span with t[i] <= u < t[i+1] ends at the first knot
        // of t[0..n] above u.
        const auto above = std::upper_bound(t.begin(), t.begin() + n + 1, u);
        if (above == t.begin() || above == t.begin() + n + 1) {
            continue;
        }
        const int span = static_cast<int>(above - t.begin()) - 1;
        // basis[k][d] holds N[span - kDegree + d, k]; entries outside 0..n-1 stay 0.
        std::array<std::array<double, kDegree + 2>, kDegree + 1> basis{};
        basis[0][kDegree] = 1.0;
        for (int k = 1; k <= kDegree; ++k) {
            for (int d = 0; d <= kDegree; ++d) {
                const int i = span - kDegree + d;
                if (i < 0 || i >= n) {
                    continue;
                }
                double value = 0.0;
                const double leftDenominator = t[i + k] - t[i];
                if (leftDenominator != 0.0) {
                    value += (u - t[i]) * basis[k - 1][d] / leftDenominator;
                }
                const double rightDenominator = t[i + k + 1] - t[i + 1];
                if (rightDenominator != 0.0) {
                    value += (t[i + k + 1] - u) * basis[k - 1][d + 1] / rightDenominator;
                }
                basis[k][d] = value;
            }
        }
        double sum = 0.0;
        for (int d = 0; d <= kDegree; ++d) {
            const int i = span - kDegree + d;
            if (i >= 0 && i < n) {
                sum += basis[kDegree][d] * values[i];
            }
        }
        result[j] = sum;
    }
    result[0] = values[0];
    result[n - 1] = values[n - 1];
    return result;
}

} // namespace zanto::engine
