#pragma once
// The visual themes the options offer: each entry "description;skin name".
#include <QString>
#include <QStringList>

class TKVTema {
public:
    TKVTema();

    // The skin of the last entry whose description equals the text (trimmed, case
    // ignored); empty when none.
    QString GetNome(const QString &DescricaoTema) const;
    // The description of the first entry of that skin (case ignored); empty when none.
    QString GetDescricao(const QString &NomeTema) const;
    // Position (from 0) of the first entry of that skin (case ignored); -1 when none.
    int GetItemIndex(const QString &NomeTema) const;
    const QStringList &GetSLTema() const { return FslTema; }
    // Appends every entry, as stored.
    void GetLista(QStringList &sl) const;

private:
    QStringList FslTema;
};
