/*
 * Derives the fixed demo fleet. Each controller index maps to a serial, a room kind, names, input
 * and output labels and temperature limits, using index arithmetic alone, so equal arguments give
 * equal plans. storedTime formats timestamps digit by digit for the seeder's history rows.
 */
#include "DemoFleet.h"

#include <algorithm>
#include <array>
#include <cstdio>

namespace sim {

namespace {

// Temperatures in degrees. high and low are alarm limits, carried over as offsets from setTemp
// when the set point gets clamped.
struct RoomKind {
    const char16_t *name;
    double setTemp;
    double high;
    double low;
};

// Rooms that cooling models run, in turn.
constexpr std::array<RoomKind, 8> CoolingRooms{{
    {u"냉동창고", -20.0, -12.0, -28.0},
    {u"냉장창고", 3.0, 8.0, -2.0},
    {u"쇼케이스", 4.0, 10.0, 0.0},
    {u"정육 숙성고", 1.0, 5.0, -3.0},
    {u"수산물 냉동고", -25.0, -16.0, -32.0},
    {u"야채 저온창고", 5.0, 10.0, 1.0},
    {u"아이스크림 냉동고", -22.0, -15.0, -30.0},
    {u"와인셀러", 12.0, 16.0, 8.0},
}};
// These two override the rotation: heating models take the warm cabinet, and models without
// outputs take the thermometer.
constexpr RoomKind WarmCabinet{u"온장고", 65.0, 75.0, 50.0};
constexpr RoomKind Thermometer{u"사무실 온도계", 20.0, 30.0, 10.0};

const QStringList InputNames{QStringLiteral("문"), QStringLiteral("운전"), QStringLiteral("고압"),
                             QStringLiteral("저압"), QStringLiteral("비상")};

// Writes value as exactly `digits` zero-padded decimal digits and advances out past them; higher
// digits are dropped, e.g. put(out, 12345, 4) writes "2345".
void put(char *&out, int value, int digits)
{
    for (int i = digits - 1; i >= 0; --i) {
        out[i] = char('0' + value % 10);
        value /= 10;
    }
    out += digits;
}

} // namespace

// Each part is taken modulo 100000 and zero-padded to five digits, e.g. masterId 42 and number 7
// give "TV0004200007".
QString demoSerial(qint64 masterId, int number)
{
    return QStringLiteral("TV%1%2")
        .arg(masterId % 100000, 5, 10, QLatin1Char('0'))
        .arg(number % 100000, 5, 10, QLatin1Char('0'));
}

ControllerPlan planController(qint64 masterId, int index, const ControllerModel &model)
{
    ControllerPlan plan;
    plan.serial = demoSerial(masterId, index + 1);

    // Cooling models cycle through the eight rooms, e.g. index 9 takes CoolingRooms[1].
    RoomKind room = CoolingRooms[size_t(index) % CoolingRooms.size()];
    if (model.heats())
        room = WarmCabinet;
    else if (model.outCount == 0)
        room = Thermometer;
    // Keep the set point inside the model's range, and the limits around it.
    plan.setTemp = std::clamp(room.setTemp, model.setLow, model.setHigh);
    // Example: a freezer room (-20, -12, -28) on a model with setLow -15 gets setTemp -15, high -7
    // and low -23.
    plan.high = plan.setTemp + (room.high - room.setTemp);
    plan.low = plan.setTemp + (room.low - room.setTemp);

    // Every seventh controller has no name of its own; the others are numbered per kind.
    if (index % 7 != 3)
        plan.name = QString::fromUtf16(room.name) + QString::number(index / 8 + 1);
    plan.tempName = index % 5 == 2 ? QStringLiteral("창고온도") : QStringLiteral("현재온도");
    plan.setTempName = QStringLiteral("설정온도");
    // Takes the first inCount of the five names; a larger inCount still yields only five.
    plan.inputNames = InputNames.mid(0, model.inCount);
    // Always five entries, matching Out1..Out5. Only index % 6 == 1 on a model with outputs names
    // the first one.
    for (int k = 0; k < 5; ++k)
        plan.outputNames << QString();
    if (index % 6 == 1 && model.outCount > 0)
        plan.outputNames[0] = QStringLiteral("콤프");
    // Every ninth controller (index 8, 17, ...) has its alarm off.
    plan.alarm = index % 9 != 8;
    return plan;
}

// The 24-byte buffer holds the 23 characters of "yyyy-MM-dd hh:mm:ss.zzz". Because put keeps only
// the low digits, a year past 9999 would lose its leading digits.
QString storedTime(const QDateTime &time)
{
    const QDate d = time.date();
    const QTime t = time.time();
    char buffer[24];
    char *out = buffer;
    put(out, d.year(), 4);
    *out++ = '-';
    put(out, d.month(), 2);
    *out++ = '-';
    put(out, d.day(), 2);
    *out++ = ' ';
    put(out, t.hour(), 2);
    *out++ = ':';
    put(out, t.minute(), 2);
    *out++ = ':';
    put(out, t.second(), 2);
    *out++ = '.';
    put(out, t.msec(), 3);
    return QString::fromLatin1(buffer, out - buffer);
}

} // namespace sim
