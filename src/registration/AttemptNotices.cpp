/*
 * Turns registration outcomes into operator notices: unsendableCredentials checks the Wi-Fi name,
 * then the password, against what the controller link can carry, and the other functions word each
 * failure, refusal or retry state. Lines within a notice are separated by carriage returns, and
 * several notices end with shared sentences saying that nothing was sent or that the terminal is
 * not registered.
 */
#include "registration/AttemptNotices.h"

namespace registration {

namespace {

constexpr qsizetype NameLimit = 32;     // longest Wi-Fi network name
constexpr qsizetype PasswordLimit = 64; // longest Wi-Fi key (63 characters, or 64 hexadecimal)

const QString NothingSent = QStringLiteral("\r온도컨트롤러에는 아무것도 보내지 않았습니다.");
const QString NotRegistered = QStringLiteral("\r단말기는 등록되지 않았습니다.");
const QString StartAgain =
    QStringLiteral("\r온도컨트롤러를 설정 모드로 다시 켠 뒤, 처음부터 다시 진행해 주세요.");

// Printable ASCII from space to tilde, with the double quotation mark excluded because each field
// travels inside quotation marks.
bool sendable(QChar c)
{
    return c.unicode() >= 0x20 && c.unicode() <= 0x7E && c != QLatin1Char('"');
}

// One field of the Wi-Fi settings, with the particles its Korean name takes.
struct Field {
    QString subject; // "Wifi 이름이"
    QString topic;   // "Wifi 이름에"
    QString object;  // "Wifi 이름을"
    qsizetype limit;
};

// The checks run in this order, and the first failing one names the problem: an empty field, then
// the first unsendable character, then the length. An empty result means the field can be sent.
// Because every character is ASCII by the time of the length check, size counts characters.
QString problemOf(const Field &field, const QString &text)
{
    if (text.isEmpty())
        return field.subject + QStringLiteral(" 비어 있습니다.\r") + field.object +
               QStringLiteral(" 입력해 주세요.") + NothingSent;
    for (const QChar c : text) {
        if (!sendable(c))
            return field.topic + QStringLiteral(" 온도컨트롤러로 보낼 수 없는 문자가 있습니다: '") +
                   c + QStringLiteral("'\r영문, 숫자와 기호(큰따옴표 \" 제외)만 쓸 수 있습니다.") +
                   NothingSent;
    }
    if (text.size() > field.limit)
        return field.subject +
               QStringLiteral(" 너무 깁니다 (%1자, 최대 %2자).").arg(text.size()).arg(field.limit) +
               NothingSent;
    return {};
}

} // namespace

QString unsendableCredentials(const QString &name, const QString &password)
{
    static const Field Name{QStringLiteral("Wifi 이름이"), QStringLiteral("Wifi 이름에"),
                            QStringLiteral("Wifi 이름을"), NameLimit};
    static const Field Password{QStringLiteral("Wifi 암호가"), QStringLiteral("Wifi 암호에"),
                                QStringLiteral("Wifi 암호를"), PasswordLimit};
    const QString problem = problemOf(Name, name);
    // The password is checked only when the name passes, so at most one problem is reported.
    return problem.isEmpty() ? problemOf(Password, password) : problem;
}

QString failureNotice(AttemptFailure failure)
{
    switch (failure) {
    case AttemptFailure::NoSerial:
        return QStringLiteral("온도컨트롤러가 일련번호를 보내지 않았습니다.") + NotRegistered +
               StartAgain;
    case AttemptFailure::NoCredentialsAnswer:
        return QStringLiteral("온도컨트롤러가 Wifi 정보에 응답하지 않았습니다.") + NotRegistered +
               QStringLiteral("\rWifi 이름과 암호를 확인하고, 온도컨트롤러를 설정 모드로 다시 켠 "
                              "뒤 처음부터 다시 진행해 주세요.");
    case AttemptFailure::NoServerAnswer:
        return QStringLiteral("온도컨트롤러가 서버 설정에 응답하지 않았습니다.") + NotRegistered +
               StartAgain;
    case AttemptFailure::ClosedByController:
        return QStringLiteral("온도컨트롤러가 설정을 마치기 전에 연결을 끊었습니다.") +
               NotRegistered + StartAgain;
    case AttemptFailure::LinkLost:
        // LinkLost, and any value outside the listed cases, reaches the lost-connection notice
        // after the switch.
        break;
    }
    return QStringLiteral("온도컨트롤러와의 연결이 끊어졌습니다.") + NotRegistered +
           QStringLiteral("\rPC가 온도컨트롤러의 Wifi에 연결되어 있는지 확인한 뒤 다시 진행해 "
                          "주세요.");
}

QString refusedNotice(const QString &reason)
{
    return QStringLiteral("디바이스를 계정에 등록하지 못했습니다.\r") + reason;
}

QString notRegisteredNotice(const QString &serial)
{
    return QStringLiteral("온도컨트롤러(%1)는 설정되었지만, 데이터베이스에 연결하지 못해 계정에는 "
                          "등록되지 않았습니다.\r나중에 같은 온도컨트롤러를 다시 등록하면(단말기 "
                          "등록하기) 계정에 등록됩니다.")
        .arg(serial);
}

QString retryingOverlay(int attempts)
{
    return QStringLiteral("디바이스를 계정에 \r등록중입니다.\r(%1번 시도함)").arg(attempts);
}

} // namespace registration
