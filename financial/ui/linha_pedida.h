#pragma once
// The row a validation finding asks a window for, also before the window has read its
// rows: kept until the first read, then selected.
#include <QString>
#include <functional>

class TLinhaPedida {
public:
    using TSelecionar = std::function<bool(const QString &chave)>;

    // An empty key selects nothing (false). Before the first read the key is kept
    // (true); after it, selecionar answers at once.
    bool Pedir(const QString &chave, bool lidas, const TSelecionar &selecionar);
    // After the first read: the key kept, if any, is selected and forgotten.
    void Entregar(const TSelecionar &selecionar);

private:
    QString m_chave;
};
