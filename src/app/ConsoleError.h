#pragma once

#include <QString>
#include <stdexcept>

namespace app {

// An error the console raises itself (a settings write refused, a download failed). Its message is
// the text shown to the operator; the technical text, when there is one, is what the log memo
// gets instead (the system's own words about a file that could not be written).
class ConsoleError : public std::runtime_error {
public:
    explicit ConsoleError(const QString &message, const QString &technical = {})
        : std::runtime_error((technical.isEmpty() ? message : technical).toStdString()),
          m_message(message), m_technical(technical)
    {
    }
    QString message() const { return m_message; }
    QString technical() const { return m_technical.isEmpty() ? m_message : m_technical; }

private:
    QString m_message;
    QString m_technical;
};

// The message text of any exception the console may see: the technical text, for the log memo.
QString messageOf(const std::exception &error);

// What the operator reads about an exception: a Korean text. A database failure gives the message
// of its kind (see data::failureText); the console's own errors are written for the operator.
QString operatorMessageOf(const std::exception &error);

} // namespace app
