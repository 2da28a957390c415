#pragma once

#include "dashboard/TileRow.h"

#include <QDateTime>
#include <QString>
#include <array>
#include <optional>

namespace dashboard {

// Fixed texts of a tile.
namespace texts {
inline const QString DefaultName = QStringLiteral("단말기");
inline const QString InputCaption = QStringLiteral("입력");
inline const QString OutputCaption = QStringLiteral("출력");
inline const QString Silent = QStringLiteral("ER10");
inline const QString Disconnected = QStringLiteral("연결끊김");
inline const QString Off = QStringLiteral("OFF");
inline const QString SensorError = QStringLiteral("ER1");
inline const QString SensorErrorDetail = QStringLiteral("SENSOR ERROR");
inline const QString TooHigh = QStringLiteral("온도과도상승");
inline const QString TooLow = QStringLiteral("온도과도하강");
} // namespace texts

// A colour as 0xAARRGGBB (the same bits as QRgb; the rules need no GUI library).
using Argb = quint32;

namespace colours {
constexpr Argb ActiveInput = 0xFFADFF2F;
constexpr Argb Inactive = 0xFFD3D3D3;
constexpr Argb Value = 0xFFFF0000;
constexpr Argb SetPoint = 0xFF008000;
} // namespace colours

// How old the controller's last report is; the value is the number of the Wi-Fi picture
// (ImageWifi3 full signal .. ImageWifi0 crossed out).
enum class LinkAge { Lost = 0, Weakest = 1, Weak = 2, Fresh = 3 };

// Link-age thresholds in days. They are these decimal values, not exact fractions of a day.
constexpr double FreshDays = 0.0034722;
constexpr double WeakDays = 0.0069444;
constexpr double WeakestDays = 0.0208332;

LinkAge linkAge(const QDateTime &checkDate, const QDateTime &now);

// Alignment of a cell in an input or output strip.
enum class CellAlign { MostLeft, Left, Client, Right, MostRight };

// The alignment of position 1..5 of an output; nothing for any other value.
std::optional<CellAlign> alignmentOfPosition(qint64 position);

// How a strip of five cells is laid out for a count of inputs or outputs.
struct StripLayout {
    std::array<bool, 5> shown{};   // cells 1..5
    std::array<bool, 5> resized{}; // cells that get the width of the strip divided by count
    int divisor = 0;
};
StripLayout stripLayoutFor(qint64 count);

// What the alarm sound should do for one tile.
enum class SoundRequest { None, FullStart, Resume };

// The texts of a tile's value line and set-point line as the previous refresh left them.
struct TileTexts {
    QString temp;
    QString setTemp;
};

// The complete look of one filled tile, in the order the refresh applies it.
struct TileLook {
    // Name bar, captions and labels.
    QString name, model, serial, inDate, tempCaption, setTempCaption;
    std::array<QString, 5> inNames, outNames;

    // Lamps, after the link-age test (a tile reading "ER10" has all lamps grey).
    std::array<Argb, 5> inLamps{}, outLamps{};

    // Strips.
    QString inputCaption; // "입력", or empty without inputs
    qint64 inCount = 0;
    std::array<std::optional<CellAlign>, 5> outAlign; // output cells whose alignment changes
    bool outputShown = false;                         // output caption and strip
    QString outputCaption;
    qint64 outCount = 0;

    // Link age and values.
    LinkAge link = LinkAge::Lost;
    QString temp, setTemp;

    // Alarm look.
    bool alarmOverlay = false;  // overlay shown and flashing
    bool showAlarmIcon = false; // the icon latches: false leaves it as it is
    bool raisesPageAlarm = false;
    SoundRequest sound = SoundRequest::None;

    bool operator==(const TileLook &) const = default;
};

// The tile rules: turns one page row into the look of tile `tile` (1..12) of page `pageNo`.
// `previous` holds the tile's value texts before this refresh; `now` is the PC's clock.
TileLook tileLook(const TileRow &row, const TileTexts &previous, const QDateTime &now, int pageNo,
                  int tile, int alarmNotifyOn);

// A number as the tile shows it: one decimal, no unit.
QString formatValue(double value);

} // namespace dashboard
