// Feeds arbitrary bytes to the day record reader, which reads the planner's table in the data tree.
#include "world/day_record.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    // Whatever reads is safe to draw: shares within 0 to 1, counts that add up.
    for (const DayRecord& record : readDayRecords(in)) {
        const float share = record.sunShare();
        if (!(share >= 0.0f && share <= 1.0f)) __builtin_trap();
        if (record.aliensStopped() > record.aliensCame() || record.aliensCame() < 0) __builtin_trap();
        for (float health : record.sunCurve)
            if (!std::isfinite(health) || health < 0.0f) __builtin_trap();
    }
    return 0;
}
