#pragma once
// Base of the errors the program raises. The message is the Portuguese text the
// user sees; windows catch it and show it in a message box.
#include <QByteArray>
#include <QString>
#include <exception>
#include <new>

class EKVError : public std::exception {
public:
    explicit EKVError(const QString &message) : m_message(message), m_utf8(message.toUtf8()) {}
    const QString &message() const noexcept { return m_message; }
    const char *what() const noexcept override { return m_utf8.constData(); }

private:
    QString m_message;
    QByteArray m_utf8;
};

namespace KVException {

// Said when memory ran out: what happened and what the user can do.
inline QString SemMemoria()
{
    return QStringLiteral("A operação foi interrompida porque não há memória suficiente para concluí-la. "
                          "Feche outras janelas ou programas e tente novamente.");
}

// The text the user reads for any error: the program's own message; for a lack of
// memory the sentence above with the technical text on the next line; otherwise the
// error's own text.
inline QString Texto(const std::exception &e)
{
    if (const auto *own = dynamic_cast<const EKVError *>(&e))
        return own->message();
    if (dynamic_cast<const std::bad_alloc *>(&e))
        return SemMemoria() + QStringLiteral("\r\n") + QString::fromUtf8(e.what());
    return QString::fromUtf8(e.what());
}

// A text about to be shown that carries the technical text of a lack of memory (a
// window that showed an error's what()) gets the sentence above it.
inline QString TextoParaUsuario(const QString &text)
{
    const bool semMemoria = text.contains(QLatin1String("std::bad_alloc")) ||
                            text.contains(QLatin1String("std::bad_array_new_length"));
    return semMemoria && !text.contains(SemMemoria()) ? SemMemoria() + QStringLiteral("\r\n") + text : text;
}

} // namespace KVException
