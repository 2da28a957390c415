#pragma once

#include <QString>
#include <stdexcept>

namespace data {

// Every failure of the database layer: no connection, a rejected statement, a bad field name.
// The message is the driver's or server's own text, shown to the operator as it is.
class DatabaseError : public std::runtime_error {
public:
    explicit DatabaseError(const QString &message)
        : std::runtime_error(message.toStdString()), m_message(message)
    {
    }
    QString message() const { return m_message; }

private:
    QString m_message;
};

} // namespace data
