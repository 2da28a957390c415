#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace data {
class Query;
}

namespace detail {

// The controller open on the detail screen and the screen's modes. The selection keeps its
// values after the screen is left, until the next load.
struct DetailState {
    qint32 DetailControllerID = 0;
    double DetailSetTemp = 0.0;
    QString DetailSetTempText; // the set-point text shown when the screen was loaded
    double DetailHighTemp = 50.0;
    double DetailLowTemp = -10.0;
    int tile = 0;
    QString model; // the model name shown, the key of the set-point range

    bool editing = false; // edit mode ("취소" / "저장" captions)
    bool alarmOn = false; // ImageDetailAlarm Tag 1
    bool standby = false; // ImageX Tag 1
};

// A statement on a named query: close, clear and the lines; parameters follow, then open or
// execute. openLines and executeLines do all of it for a statement without parameters.
void prepare(data::Query &query, const QStringList &lines);
void openLines(data::Query &query, const QStringList &lines);
void executeLines(data::Query &query, const QStringList &lines);

} // namespace detail
