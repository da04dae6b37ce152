// Segmentation layer of the engine: column statistics of the text band, the character
// candidates and their first-pass structural classification.
#pragma once

#include "engine/band_maps.h"
#include "engine/box_grid.h"
#include "engine/no_data.h"
#include "engine/no_image.h"

#include <cstdint>
#include <vector>

namespace zanto::engine {

// Results of the first-pass tests: a digit 0..9 or kUndecided.
inline constexpr int32_t kUndecided = -1;

// Shape of an enclosed background region: a hole, open to one side, or open to both.
inline constexpr int32_t kShapeClosed = 0;
inline constexpr int32_t kShapeOpenLeft = 1;
inline constexpr int32_t kShapeOpenRight = 2;
inline constexpr int32_t kShapeOpenBoth = -1;

enum class Side { Left, Right };

class CNoSeg : public virtual CNoImage, public virtual CNoData, public virtual CNoBoxGrid {
public:
    // Cuts the band into candidates, classifies them and makes them boxes. Returns 0, or
    // -1 with boxCount 0 when fewer than two candidates are found.
    int32_t SegmentChars();

    // Segmentation steps, in run order.
    void FillBandMaps(BandMaps& maps) const;
    void MeasureColumns(const BandMaps& maps);
    void EraseShortMiddleRuns();
    void SmoothColumnExtents();
    std::vector<double> ColumnProfile() const;
    bool FindSegments(const std::vector<double>& profile);
    void PlaceBoundaries();
    void SplitWideCandidate(const std::vector<double>& profile);
    void FillCandidates();
    void DropRightEndBar();
    void MakeBoxes();

    // First pass.
    void ClassifyCandidate(NoCharRec& cand, BandMaps& maps);
    int32_t SideBar(const NoCharRec& cand, Side side) const;
    int32_t OpennessWalk(const NoCharRec& cand, int32_t gap, Side side, BandMaps& maps) const;
    int32_t HoleTest(NoCharRec& cand, BandMaps& maps) const;
    int32_t TwoOrSeven(const NoCharRec& cand) const;
    void RegionAnalysis(NoCharRec& cand, BandMaps& maps) const;
    int32_t RegionShape(const NoCharRec& cand, int32_t g1, int32_t g2, int32_t label, BandMaps& maps) const;
    int32_t ThreeOrSeven(const NoCharRec& cand, const BandMaps& maps) const;
    int32_t OneOrFour(const NoCharRec& cand, const BandMaps& maps) const;

    // The statistics of column x; an empty record outside the picture.
    const NoColumn& ColumnAt(int32_t x) const;

private:
    // Profile threshold of the last FindSegments: 0.85 of the highest profile value.
    double segmentThreshold = 0.0;
};

} // namespace zanto::engine
