#pragma once

#include "detail/DetailDraft.h"
#include "detail/DetailReading.h"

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
    int tile = 0;
    QString model;             // the model name shown, the key of the set-point range
    DetailCommitted committed; // names, limits and set point as stored
    DetailReading reading;     // the controller's latest reading

    bool editing = false; // edit mode ("취소" / "저장" captions)
    bool alarmOn = false; // ImageDetailAlarm Tag 1
    bool standby = false; // ImageX Tag 1
    bool saving = false;  // a save waits for the database: the screen's values stay as they are
};

// A statement on a named query: close, clear and the lines; parameters follow, then open or
// execute. openLines and executeLines do all of it for a statement without parameters.
void prepare(data::Query &query, const QStringList &lines);
void openLines(data::Query &query, const QStringList &lines);
void executeLines(data::Query &query, const QStringList &lines);

} // namespace detail
