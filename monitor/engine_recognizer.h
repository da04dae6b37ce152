// The recognition engine behind the monitor cycle's Recognizer interface.
#pragma once

#include "monitor/monitor_ports.h"

namespace zanto::monitor {

class EngineRecognizer final : public Recognizer {
public:
    int Recognize(const RgbRows& picture, int width, int height, int digitCount,
                  std::vector<std::int32_t>& codes) override;
};

} // namespace zanto::monitor
