#pragma once

#include "history/SampleGaps.h"
#include "history/SampleSeries.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <limits>
#include <vector>

namespace history {

// The temperature record of one controller over one period, as an inspector reads it: the
// statistics, the excursions beyond the alarm limits, the time out of range, the data coverage,
// the gaps, a table by day (by hour for a one-day record) and a hash of the content. Widget-free
// and without a database: the PDF writer and the record screens only show what this computes.
//
// Times are milliseconds since 1899-12-30 in local time (dayMilliseconds of a sample's day
// number), so they share the gap rule's arithmetic.

struct RecordLimits {
    double low = 0;
    double high = 0;
    bool outside(float t) const { return t < low || t > high; }
};

struct RecordPeriod {
    std::int64_t fromMs = 0; // first moment of the period
    std::int64_t toMs = 0;   // first moment after it
    std::int64_t lengthMs() const { return toMs - fromMs; }
};

// An acknowledged alarm of the controller: when the alarm ran, who acknowledged it, when, and the
// action they recorded.
struct AlarmAcknowledgement {
    static constexpr std::int64_t StillActive = std::numeric_limits<std::int64_t>::max();

    std::int64_t alarmFromMs = 0;
    std::int64_t alarmToMs = StillActive; // the alarm's end, or StillActive
    QString userName;
    std::int64_t ackMs = 0;
    QString comment;
    friend bool operator==(const AlarmAcknowledgement &, const AlarmAcknowledgement &) = default;
};

// What identifies the record's data: whatever the record prints of it enters the content hash.
struct RecordSubject {
    QString serial;
    RecordPeriod period;
    RecordLimits limits;
    // The acknowledged alarms of the controller that overlap the period, in time order. Only
    // those overlapping an excursion are printed and hashed.
    std::vector<AlarmAcknowledgement> acknowledgements;
};

// Minimum, maximum and mean over the samples without a sensor error.
struct RecordStatistics {
    qsizetype count = 0;
    float minimum = std::numeric_limits<float>::quiet_NaN();
    float maximum = std::numeric_limits<float>::quiet_NaN();
    double mean = std::numeric_limits<double>::quiet_NaN();
    bool empty() const { return count == 0; }
};

// A maximal run of samples strictly outside the limits.
struct Excursion {
    std::int64_t fromMs = 0; // its first sample
    std::int64_t toMs = 0;   // the first sample back inside, or one interval after its last
    float highest = 0;       // the highest and lowest temperature of the run
    float lowest = 0;
    bool duringDefrost = false; // one of its samples was taken while the controller defrosted
    // The acknowledgements of the alarms that ran during the excursion (started within it, or
    // active across its start), by acknowledgement time.
    std::vector<AlarmAcknowledgement> acknowledgements;
    std::int64_t lengthMs() const { return toMs - fromMs; }
};

// One row of the record's table: a day, or an hour of a one-day record.
struct RecordRow {
    std::int64_t fromMs = 0;
    std::int64_t toMs = 0;
    RecordStatistics statistics;
    std::int64_t outsideMs = 0;
    double coverage = 0; // percent
};

struct RecordGap {
    std::int64_t fromMs = 0;
    std::int64_t toMs = 0;
    std::int64_t lengthMs() const { return toMs - fromMs; }
};

struct TemperatureRecord {
    RecordStatistics statistics;
    std::int64_t intervalMs = 0;
    std::int64_t outsideMs = 0; // time out of range
    std::vector<Excursion> excursions;
    qsizetype received = 0;      // samples received, sensor errors included
    double coverage = 0;         // percent of the samples the period should hold
    std::vector<RecordGap> gaps; // where the data is missing
    std::int64_t missingMs = 0;  // their total length
    std::vector<RecordRow> rows; // by day, or by hour for a record of one day
    QByteArray hash;             // SHA-256 of the content (the samples and the subject)
};

// One column of the record's chart: the lowest and highest valid temperature of its stretch of
// the period; a column without one breaks the curve.
struct ChartColumn {
    bool hasData = false;
    float lowest = 0;
    float highest = 0;
};

// The period split into `columns` equal stretches, each with its extremes: what a chart of the
// period draws, whatever the number of samples, so a month of one-minute samples stays small.
std::vector<ChartColumn> chartColumnsOf(const SampleSeries &samples, const RecordPeriod &period,
                                        int columns);

// The record of `samples` (ascending, all inside the subject's period). Samples with a sensor
// error count as received (coverage, gaps) but take no part in the statistics, the excursions or
// the time out of range. A record of at most one day is tabled by hour, a longer one by day.
TemperatureRecord recordOf(const SampleSeries &samples, const RecordSubject &subject);

// The acknowledgements of `acknowledgements` whose alarm overlaps [fromMs, toMs), by
// acknowledgement time.
std::vector<AlarmAcknowledgement>
acknowledgementsDuring(const std::vector<AlarmAcknowledgement> &acknowledgements,
                       std::int64_t fromMs, std::int64_t toMs);

// SHA-256 over the serial, the period, the limits, the acknowledgements of the excursions and
// every sample's time, temperature and error: the same data always gives the same hash, whenever
// it is printed.
QByteArray contentHash(const SampleSeries &samples, const RecordSubject &subject,
                       const std::vector<Excursion> &excursions);

// One controller's section of a temperature record: who and what it is about, and what the rules
// made of its samples. Holds no samples (only the chart's columns), so a document of many
// controllers keeps one controller's samples in memory at a time.
struct RecordSheet {
    int ownerId = 0;
    int controllerId = 0;
    QString company;        // the owner's company name
    QString controllerName; // the device name
    QString model;
    RecordSubject subject; // serial, period, limits, acknowledgements
    TemperatureRecord record;
    std::vector<ChartColumn> chart;
};

// The columns a sheet's chart is drawn with.
constexpr int RecordChartColumns = 720;

// The sheet of one controller's samples: the record and the chart's columns.
RecordSheet sheetOf(const SampleSeries &samples, RecordSubject subject);

} // namespace history
