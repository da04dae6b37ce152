// What the recognition runs write into the debug log: one line per run, and the engine's
// intermediate results below it.
#pragma once

#include "engine/engine.h"
#include "offline/debug_log.h"

#include <cstdint>
#include <span>
#include <string>

namespace zanto::offline {

// "<title>  rtn=<rc>  codes=<c c c>  number=<value>"; the number is left out when the run
// failed (value < 0).
std::string RunLine(const std::string& title, std::int32_t rc, std::span<const std::int32_t> codes, std::int32_t value);

// The engine's stages of its last run: the picture's size, channel, polarity, thresholds,
// text band and stroke, then one line per character box.
void AppendStageLines(DebugLog& log, const engine::StageResults& stages);

} // namespace zanto::offline
