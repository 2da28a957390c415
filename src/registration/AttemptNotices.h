#pragma once

#include <QString>

namespace registration {

// What the operator reads when a registration cannot start or ends without the controller in
// the account. Every text names the cause and what to do; the technical detail goes to the log.

// Why the Wi-Fi name or password cannot be given to a controller; empty when both can. The link
// carries 7-bit text inside double quotation marks, so a character outside printable ASCII, or a
// quotation mark, would reach the controller changed. An empty field or one longer than a Wi-Fi
// network allows (32 characters for the name, 64 for the password) cannot be joined either.
QString unsendableCredentials(const QString &name, const QString &password);

// How an attempt ended before the controller was registered, once its link is closed.
enum class AttemptFailure {
    NoSerial,            // no serial number in the reply
    NoCredentialsAnswer, // no "OKE" to the Wi-Fi frame
    NoServerAnswer,      // no "OKE" to the data-server frame
    ClosedByController,  // the controller hung up before the end
    LinkLost,            // the link broke (a write or a read failed)
};

QString failureNotice(AttemptFailure failure);

// The database refused the registration: `reason` is its operator text.
QString refusedNotice(const QString &reason);
// The operator ended the retries of the registration: the controller has its settings but is not
// in the account.
QString notRegisteredNotice(const QString &serial);
// The wait overlay while the registration is retried, after `attempts` failed attempts.
QString retryingOverlay(int attempts);

} // namespace registration
