#pragma once

#include <QString>

namespace detail {

// What the detail screen asks of the history screens in its lower half when it opens a
// controller. The console adapts the history subsystem to it.
class HistoryLink {
public:
    virtual ~HistoryLink() = default;
    // The period pickers to today 00:00:00 .. 23:59:59 (the pickers cap the end at now).
    virtual void preparePeriod() = 0;
    // The history table of the controller; throws when it cannot be loaded.
    virtual void SearchAlarmList(int controllerId) = 0;
    // The history chart of the controller; model and device name head the chart.
    virtual void GraphSearch(int controllerId, const QString &model, const QString &deviceName) = 0;
    // A controller on standby keeps the graph entry disabled.
    virtual void setGraphEnabled(bool enabled) = 0;
};

// The history link until the history screens are built: nothing is asked of anyone.
class NoHistory : public HistoryLink {
public:
    void preparePeriod() override {}
    void SearchAlarmList(int) override {}
    void GraphSearch(int, const QString &, const QString &) override {}
    void setGraphEnabled(bool) override {}
};

} // namespace detail
