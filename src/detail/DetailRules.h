#pragma once

#include <QLocale>
#include <QString>
#include <array>
#include <optional>

// Widget-free rules of the detail screen: the five defrost models, reading and showing numbers,
// the set-point range, the checks on typed names and the questions of the commands.
namespace detail {

// The models that report their defrost state, compared by exact text: a model name that differs
// in letter case or by a trailing blank is not one of them.
bool isDefrostModel(const QString &model);

// The reading of an editor that is not a number. A typed 99999 reads the same way, so it is
// treated like text that is not a number.
inline constexpr double NotANumber = 99999.0;

// A typed number: an optional sign, digits and at most one decimal separator ('.' always, the
// locale's own separator too), blanks around it ignored. Empty text, letters, exponents, group
// separators, full-width digits, infinities and 99999 itself give nothing.
std::optional<double> parseNumber(const QString &text, const QLocale &locale = QLocale());
// parseNumber, or NotANumber.
double readNumber(const QString &text, const QLocale &locale = QLocale());

// A value shown with one decimal and no group separator, in the locale's notation ("18.5",
// "-10.0"); the dashboard tiles show their values the same way.
QString shownNumber(double value, const QLocale &locale = QLocale());
// A value written into a statement: one decimal, '.' whatever the locale ("50.0", "-10.0").
QString sqlNumber(double value);
// A limit label: the shown value followed by "℃" without a blank.
QString limitLabel(const QString &shownValue);

// The set points a model accepts, both ends included; a model without a row accepts -99..99.
struct SetPointRange {
    double low = -99.0;
    double high = 99.0;
    bool contains(double value) const { return value >= low && value <= high; }
};

// Input and output names are at most four characters (counted as characters, not bytes).
inline constexpr int IoNameMaxLength = 4;
bool ioNameTooLong(const QString &name);

// A typed name or caption that cannot be stored as it is: the message that refuses it, or empty
// when it can be stored. maxLength is the width of its column.
QString nameRefusal(const QString &name, int maxLength);
inline constexpr int ControllerNameMaxLength = 50;
inline constexpr int CaptionMaxLength = 20;

// A lamp (an ARGB colour) of the light grey of an output that is off.
inline constexpr quint32 LampOff = 0xFFD3D3D3;
bool outputOn(quint32 lampArgb);

// The operating-state badge: the name of the first matching row, replaced for a defrosting
// controller of the five models by "수동제상" (manual) or "제상".
QString operatingStateText(const QString &rowName, const QString &model, bool defrostState,
                           bool defrostMode);

// The power question and the state it requests.
struct PowerRequest {
    QString question;
    bool powerState = false;
};
PowerRequest powerRequest(bool poweredOn);

// The defrost question: the action words, the defrost state it requests, the question and the
// message once the command is sent.
struct DefrostRequest {
    QString words;
    bool defrost = false;
    QString question() const;
    QString sentMessage() const;
};
DefrostRequest defrostRequest(bool defrosting);

// The alarm-notification question for the controller's name.
QString alarmQuestion(const QString &controllerName, bool notificationOn);

// The set-point line of the save question; empty when the set point did not change.
QString setPointChangeLine(const QString &loadedText, const QString &shownText);

} // namespace detail
