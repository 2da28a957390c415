#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <limits>

namespace history {

// The texts of the history table's cells, made from plain numbers when a cell is shown or
// exported. Each writes ASCII into a small buffer, so a year of rows costs no allocation per row.

// "yyyy-MM-dd hh:mm:ss" of a day number (days since 1899-12-30, local wall-clock time), rounded
// to the millisecond first and then shown to the second. Appends 19 characters.
void appendSampleTime(double dayNumber, QByteArray &out);
// The same 19 characters written at `at`; returns their end.
char *writeSampleTime(double dayNumber, char *at);

// writeSampleTime for the times of a period written row after row (the exports): the text of the
// last date is kept, so a row of the same day only has its time of day made.
class SampleTimeWriter {
public:
    char *write(double dayNumber, char *at);

private:
    std::int64_t m_days = std::numeric_limits<std::int64_t>::min();
    char m_date[11] = {};
};
QString sampleTimeText(double dayNumber);

// A temperature as "#,0.##": the value held with four decimals, then shown with at most two
// (half away from zero), thousands grouped with ',' and no trailing zeros: -20 "-20",
// -19.95 "-19.95", 1234.5 "1,234.5".
void appendTemperature(float value, QByteArray &out);
// The same written at `at` (at most MaxTemperatureChars); returns its end.
constexpr int MaxTemperatureChars = 32;
char *writeTemperature(float value, char *at);
QString temperatureText(float value);

} // namespace history
