// Base of the library's own exceptions: an error that carries a message text for the user.
#pragma once

#include <QString>

#include <stdexcept>

class EKvError : public std::runtime_error {
public:
    explicit EKvError(const QString& message) : std::runtime_error(message.toStdString()), FMessage(message) {}
    const QString& Message() const { return FMessage; }

private:
    QString FMessage;
};

// A file that cannot be opened, read or written.
class EKvInOutError : public EKvError {
    using EKvError::EKvError;
};
