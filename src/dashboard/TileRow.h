#pragma once

#include <QDateTime>
#include <QString>
#include <array>

namespace data {
class Query;
}

namespace dashboard {

// One controller of a dashboard page, as the page query returns it.
struct TileRow {
    qint32 ControllerID = 0;
    QString ControllerName;
    QString ControllerModel;
    QString Serial;
    QString WDT;
    QString TempName;
    QString SetTempName;
    std::array<QString, 5> In;       // In1 .. In5
    std::array<QString, 5> Out;      // Out1 .. Out5
    std::array<bool, 5> DIn{};       // DIn1 .. DIn5
    std::array<bool, 5> DOut{};      // DOut1 .. DOut5
    std::array<qint64, 5> KColor2{}; // K1Color2 .. K5Color2: 0x00RRGGBB of an active output
    std::array<qint64, 5> KIndex{};  // K1Index .. K5Index: position of output i in its strip
    qint64 InCount = 0;
    qint64 OutCount = 0;
    QDateTime CheckDate;
    double Temp = 0.0;
    double SetTemp = 0.0;
    double HighTemp = 0.0;
    double LowTemp = 0.0;
    bool DefrostMode = false;
    bool DefrostState = false;
    bool PowerState = false;
    bool Alarm = false;
    QString Err;

    // The current row of an open page query.
    static TileRow read(const data::Query &query);
};

} // namespace dashboard
