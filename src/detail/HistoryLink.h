#pragma once

#include <QString>

namespace detail {

// What the detail screen asks of the history screens in its lower half when it opens a
// controller. The console adapts the history subsystem to it; until then nothing happens.
class HistoryLink {
public:
    virtual ~HistoryLink() = default;
    // The period pickers to today 00:00:00 .. 23:59:59 (the pickers cap the end at now).
    virtual void preparePeriod() {}
    // The history table of the controller; throws when it cannot be loaded.
    virtual void SearchAlarmList(int controllerId) { (void)controllerId; }
    // The history chart of the controller; model and device name head the chart.
    virtual void GraphSearch(int controllerId, const QString &model, const QString &deviceName)
    {
        (void)controllerId;
        (void)model;
        (void)deviceName;
    }
    // A controller on standby keeps the graph entry disabled.
    virtual void setGraphEnabled(bool enabled) { (void)enabled; }
};

} // namespace detail
