#pragma once
// Base of the errors the program raises. The message is the Portuguese text the
// user sees; windows catch it and show it in a message box.
#include <QByteArray>
#include <QString>
#include <exception>

class EKVError : public std::exception {
public:
    explicit EKVError(const QString &message) : m_message(message), m_utf8(message.toUtf8()) {}
    const QString &message() const noexcept { return m_message; }
    const char *what() const noexcept override { return m_utf8.constData(); }

private:
    QString m_message;
    QByteArray m_utf8;
};
