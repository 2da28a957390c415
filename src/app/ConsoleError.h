#pragma once

#include <QString>
#include <stdexcept>

namespace app {

// An error the console raises itself (a settings write refused, a download failed). Its message is
// the text shown to the operator or logged.
class ConsoleError : public std::runtime_error {
public:
    explicit ConsoleError(const QString &message)
        : std::runtime_error(message.toStdString()), m_message(message)
    {
    }
    QString message() const { return m_message; }

private:
    QString m_message;
};

// The message text of any exception the console may see.
QString messageOf(const std::exception &error);

} // namespace app
