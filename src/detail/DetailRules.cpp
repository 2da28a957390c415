/*
 * Implements the detail screen's rules as plain functions over texts and numbers: reading and
 * showing numbers, checking typed names, the operating-state badge and the texts of the power,
 * defrost, alarm and set-point questions. Apart from the function-local static model list and
 * pattern, nothing here keeps state.
 */
#include "detail/DetailRules.h"

#include <QRegularExpression>
#include <cmath>

namespace detail {

bool isDefrostModel(const QString &model)
{
    static const QString Models[] = {QStringLiteral("RZ410"), QStringLiteral("RZ520"),
                                     QStringLiteral("RZ610"), QStringLiteral("RZ620"),
                                     QStringLiteral("RZ730")};
    for (const QString &m : Models) {
        if (model == m)
            return true;
    }
    return false;
}

std::optional<double> parseNumber(const QString &text, const QLocale &locale)
{
    QString plain = text.trimmed();
    // A locale whose decimal point is longer than one character falls back to '.'; the locale's
    // own point is then turned into '.', so "18,5" under a comma locale becomes "18.5" before the
    // pattern sees it.
    const QChar point = locale.decimalPoint().size() == 1 ? locale.decimalPoint().at(0) : '.';
    if (point != QLatin1Char('.'))
        plain.replace(point, QLatin1Char('.'));
    // ASCII digits only: \d would take full-width and other scripts' digits too.
    static const QRegularExpression Number(QStringLiteral("^[+-]?([0-9]+\\.?[0-9]*|\\.[0-9]+)$"));
    // The pattern takes "5.", ".5" and "-3", but not "." alone, "1.2.3" or "1e3".
    if (!Number.match(plain).hasMatch())
        return std::nullopt;
    bool ok = false;
    // After the normalisation above only '.' notation remains, so the C locale reads it the same
    // way under every locale.
    const double value = QLocale::c().toDouble(plain, &ok);
    if (!ok || !std::isfinite(value) || value == NotANumber)
        return std::nullopt;
    return value;
}

double readNumber(const QString &text, const QLocale &locale)
{
    return parseNumber(text, locale).value_or(NotANumber);
}

QString shownNumber(double value, const QLocale &locale)
{
    QLocale shown = locale;
    // Without this option a locale with grouping would show 1234.5 as "1,234.5".
    shown.setNumberOptions(shown.numberOptions() | QLocale::OmitGroupSeparator);
    return shown.toString(value, 'f', 1);
}

QString sqlNumber(double value)
{
    // QString::number ignores the locale, so a statement always gets '.' as its decimal point.
    return QString::number(value, 'f', 1);
}

QString limitLabel(const QString &shownValue)
{
    return shownValue + QStringLiteral("℃");
}

bool ioNameTooLong(const QString &name)
{
    // toUcs4 counts code points: four characters outside the BMP, eight UTF-16 units, still pass.
    return name.toUcs4().size() > IoNameMaxLength;
}

QString nameRefusal(const QString &name, int maxLength)
{
    // Control characters are checked first, so a name that is both too long and has a control
    // character gets the control-character message.
    for (const char32_t c : name.toUcs4()) {
        if (QChar::category(c) == QChar::Other_Control)
            return QStringLiteral("이름에 제어 문자를 넣을 수 없습니다.");
    }
    if (name.toUcs4().size() > maxLength)
        return QStringLiteral("%1글자를 넘을 수 없습니다.").arg(maxLength);
    return {};
}

bool outputOn(quint32 lampArgb)
{
    // Any colour other than exactly LampOff counts as on.
    return lampArgb != LampOff;
}

QString operatingStateText(const QString &rowName, const QString &model, bool defrostState,
                           bool defrostMode)
{
    // For any other model, or while not defrosting, the row's name is returned as it is, even when
    // empty.
    if (isDefrostModel(model) && defrostState)
        return defrostMode ? QStringLiteral("수동제상") : QStringLiteral("제상");
    return rowName;
}

PowerRequest powerRequest(bool poweredOn)
{
    // The request carries the opposite of the current state: switched on asks to switch off.
    if (poweredOn)
        return {QStringLiteral("전원을 종료하시겠습니까?"), false};
    return {QStringLiteral("전원을 켜시겠습니까?"), true};
}

QString DefrostRequest::question() const
{
    return words + QStringLiteral("하시겠습니까?");
}

QString DefrostRequest::sentMessage() const
{
    // '\r' breaks the message into two lines.
    return words + QStringLiteral(" 하였습니다.") + QLatin1Char('\r') +
           QStringLiteral("시간이 다소 소요될 수 있습니다");
}

DefrostRequest defrostRequest(bool defrosting)
{
    if (defrosting)
        return {QStringLiteral("제상을 중지"), false};
    return {QStringLiteral("수동 제상을 실행"), true};
}

QString alarmQuestion(const QString &controllerName, bool notificationOn)
{
    return controllerName + (notificationOn ? QStringLiteral(" 알람을 끄시겠습니까?")
                                            : QStringLiteral(" 알람을 켜시겠습니까?"));
}

QString setPointChangeLine(const QString &loadedText, const QString &shownText)
{
    // Compared as texts, so "18.5" against "18.50" still gives a change line.
    if (shownText == loadedText)
        return {};
    return QStringLiteral("설정온도 변경 : ") + loadedText + QStringLiteral("=>") + shownText +
           QLatin1Char('\r');
}

} // namespace detail
