// Smoothing of a profile by the clamped cubic B-spline whose control points are the
// profile's own values, evaluated once per position.
#pragma once

#include <span>
#include <vector>

namespace zanto::engine {

// Returns one value per input position: the spline at j/(n-1) of its knot range for
// j = 0..n-2, with the first and last values copied from the input. Empty input gives
// an empty result.
std::vector<double> ClampedBSpline(std::span<const double> values);

} // namespace zanto::engine
