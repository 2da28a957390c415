#pragma once

#include "history/SampleGaps.h"

#include <QtGlobal>
#include <cstdint>
#include <vector>

namespace history {

// The temperature samples of one period of one controller, read once and shared by the chart and
// the history table. Kept as parallel arrays of plain numbers (about 18 bytes a sample), so a year
// of one-minute samples stays small and every pass over it is a tight loop; texts are made only
// when a cell or a label is shown.
struct SampleSeries {
    // Marker of a sample's error column.
    enum Error : std::uint8_t { NoError = 0, SensorOpen = 1 /* "001" */, SensorShort = 2 /* "010" */ };

    std::vector<double> time;          // CheckDate as a day number (days since 1899-12-30, local)
    std::vector<float> temperature;    // Temp
    std::vector<float> setTemperature; // SetTemp
    std::vector<std::uint8_t> outputs; // bit k-1 set when DOut k was on (k = 1..5), DefrostBit
    std::vector<std::uint8_t> error;   // Error
    SampleGaps gaps;                   // where the samples stop for a while (set by the read)

    // Set in `outputs` when the controller was defrosting (DefrostState).
    static constexpr std::uint8_t DefrostBit = 1u << 5;
    // The bits of the five outputs in `outputs`.
    static constexpr std::uint8_t OutputBits = 0x1F;

    // The marker of a TempCheck Err code: "000", "001" (sensor open) or "010" (sensor short),
    // read as the number 0, 1 or 10.
    static Error errorOf(qint64 code)
    {
        switch (code) {
        case 1:
            return SensorOpen;
        case 10:
            return SensorShort;
        default:
            return NoError;
        }
    }

    qsizetype size() const { return qsizetype(time.size()); }
    bool empty() const { return time.empty(); }
    bool outputOn(qsizetype row, int output) const
    {
        return (outputs[std::size_t(row)] >> (output - 1)) & 1u;
    }
    bool defrosting(qsizetype row) const { return outputs[std::size_t(row)] & DefrostBit; }
    void clear()
    {
        time.clear();
        temperature.clear();
        setTemperature.clear();
        outputs.clear();
        error.clear();
        gaps = {};
    }
};

} // namespace history
