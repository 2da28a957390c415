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

// The message text of any exception the console may see: the technical text, for the log memo.
QString messageOf(const std::exception &error);

// What the operator reads about an exception: a Korean text. A database failure gives the message
// of its kind (see data::failureText); the console's own errors are written for the operator.
QString operatorMessageOf(const std::exception &error);

} // namespace app
