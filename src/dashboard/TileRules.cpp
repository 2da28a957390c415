#include "dashboard/TileRules.h"

#include "dashboard/PageSize.h"

#include <QLocale>

namespace dashboard {

namespace {

constexpr double MsecsPerDay = 86400000.0;

} // namespace

LinkAge linkAge(const QDateTime &checkDate, const QDateTime &now)
{
    if (!checkDate.isValid())
        return LinkAge::Lost; // never reported
    // Age in days, compared with the decimal thresholds (a report from the future is fresh).
    const double ageDays = double(checkDate.msecsTo(now)) / MsecsPerDay;
    if (ageDays <= FreshDays)
        return LinkAge::Fresh;
    if (ageDays <= WeakDays)
        return LinkAge::Weak;
    if (ageDays <= WeakestDays)
        return LinkAge::Weakest;
    return LinkAge::Lost;
}

std::optional<CellAlign> alignmentOfPosition(qint64 position)
{
    switch (position) {
    case 1:
        return CellAlign::MostLeft;
    case 2:
        return CellAlign::Left;
    case 3:
        return CellAlign::Client;
    case 4:
        return CellAlign::Right;
    case 5:
        return CellAlign::MostRight;
    default:
        return std::nullopt;
    }
}

StripLayout stripLayoutFor(qint64 count)
{
    StripLayout layout;
    if (count < 1 || count > 5)
        return layout; // every cell hidden, no width changed
    layout.divisor = int(count);
    for (int i = 0; i < count; ++i)
        layout.shown[std::size_t(i)] = true;
    // Cell 3 takes what remains, so it is never sized; the cells named here are.
    switch (count) {
    case 5:
        layout.resized = {true, true, false, true, true};
        break;
    case 4:
        layout.resized = {true, true, false, true, false};
        break;
    case 3:
    case 2:
        layout.resized = {true, true, false, false, false};
        break;
    default:
        layout.resized = {true, false, false, false, false};
        break;
    }
    return layout;
}

QString formatValue(double value)
{
    // The locale's decimal separator, but never a group separator ("1234.5", not "1,234.5").
    QLocale locale;
    locale.setNumberOptions(locale.numberOptions() | QLocale::OmitGroupSeparator);
    QString text = locale.toString(value, 'f', 1);
    // A value that rounds to zero reads "0.0", never "-0.0".
    if (text.startsWith(locale.negativeSign()) && locale.toDouble(text) == 0.0)
        text.remove(0, locale.negativeSign().size());
    return text;
}

TileLook tileLook(const TileRow &row, const TileTexts &previous, const QDateTime &now, int pageNo,
                  int tile, int alarmNotifyOn)
{
    TileLook look;

    // Name and labels; default names run on across pages.
    look.name = row.ControllerName.isEmpty()
                    ? texts::DefaultName + QString::number((pageNo - 1) * PageSize + tile)
                    : row.ControllerName;
    look.model = row.ControllerModel;
    look.serial = row.Serial;
    look.inDate = row.WDT;
    look.tempCaption = row.TempName;
    look.setTempCaption = row.SetTempName;
    look.inNames = row.In;
    look.outNames = row.Out;

    // Lamps.
    for (std::size_t i = 0; i < 5; ++i) {
        look.inLamps[i] = row.DIn[i] ? colours::ActiveInput : colours::Inactive;
        look.outLamps[i] =
            row.DOut[i] ? Argb(0xFF000000u + quint32(row.KColor2[i])) : colours::Inactive;
    }

    // Strips.
    look.inCount = row.InCount;
    look.inputCaption = row.InCount == 0 ? QString() : texts::InputCaption;
    for (std::size_t i = 0; i < 5; ++i)
        look.outAlign[i] = alignmentOfPosition(row.KIndex[i]);
    look.outCount = row.OutCount;
    look.outputShown = row.OutCount != 0;
    look.outputCaption = look.outputShown ? texts::OutputCaption : QString();

    // Link age: a silent controller reads "ER10" / "연결끊김"; a fresh one keeps its texts
    // until the values below.
    look.link = linkAge(row.CheckDate, now);
    const bool fresh = look.link == LinkAge::Fresh;
    look.temp = fresh ? previous.temp : texts::Silent;
    look.setTemp = fresh ? previous.setTemp : texts::Disconnected;
    // The lamp test reads the value text as it stands now: a controller that was silent at the
    // previous refresh keeps grey lamps for one more refresh.
    if (look.temp == texts::Silent) {
        look.inLamps.fill(colours::Inactive);
        look.outLamps.fill(colours::Inactive);
    }

    // Power and live values.
    if (!row.PowerState) {
        look.temp = texts::Off;
        look.setTemp = texts::Off;
    } else if (fresh) {
        look.temp = formatValue(row.Temp);
        look.setTemp = formatValue(row.SetTemp);
    }

    // Sensor error and limits (strict: a value equal to a limit is inside).
    const bool sensorError = row.Err == QLatin1String("001");
    const bool outOfLimits = row.Temp > row.HighTemp || row.Temp < row.LowTemp;
    if (sensorError) {
        look.temp = texts::SensorError;
        look.setTemp = texts::SensorErrorDetail;
    } else if (row.Temp > row.HighTemp) {
        look.setTemp = texts::TooHigh;
    } else if (row.Temp < row.LowTemp) {
        look.setTemp = texts::TooLow;
    }

    // Alarm look: only with the console-wide switch exactly 1 and the controller's own flag.
    if (alarmNotifyOn != 1 || !row.Alarm)
        return look;
    if (sensorError)
        look.sound = SoundRequest::FullStart;
    else if (look.temp == texts::Silent)
        look.sound = SoundRequest::Resume;
    else if (outOfLimits)
        look.sound = SoundRequest::FullStart;
    else
        return look;
    look.alarmOverlay = true;
    look.showAlarmIcon = true;
    look.raisesPageAlarm = true;
    return look;
}

} // namespace dashboard
