/*
 * Keeps a fixed table of visual themes and translates between the description a user reads and the
 * skin name behind it. The text before the first semicolon of an entry is the description and the
 * rest is the skin.
 */
#include "shell/ui/options/kv_tema.h"

#include "framework/system/kv_system_strings.h"

TKVTema::TKVTema()
{
    // The order counts: GetItemIndex returns positions in this list, so "Seven" gives 6.
    FslTema = {QStringLiteral("Verde;Office2007Green"),
               QStringLiteral("Azul Claro;Office2007Blue"),
               QStringLiteral("Azul Escuro;Office2010blue"),
               QStringLiteral("Preto;Office2010Black"),
               QStringLiteral("Prateado;Office2007Silver"),
               QStringLiteral("Marrom;Coffee"),
               QStringLiteral("Windows 7;Seven")};
}

QString TKVTema::GetNome(const QString &DescricaoTema) const
{
    QString nome;
    // The loop has no early exit, so a later match replaces an earlier one.
    for (const QString &e : FslTema)
        if (KVString::Equals(e.section(QLatin1Char(';'), 0, 0), DescricaoTema))
            nome = e.section(QLatin1Char(';'), 1);
    return nome;
}

QString TKVTema::GetDescricao(const QString &NomeTema) const
{
    for (const QString &e : FslTema)
        if (KVString::Equals(e.section(QLatin1Char(';'), 1), NomeTema))
            return e.section(QLatin1Char(';'), 0, 0);
    return QString();
}

int TKVTema::GetItemIndex(const QString &NomeTema) const
{
    for (int i = 0; i < FslTema.size(); ++i)
        if (KVString::Equals(FslTema[i].section(QLatin1Char(';'), 1), NomeTema))
            return i;
    return -1;
}

void TKVTema::GetLista(QStringList &sl) const { sl << FslTema; }
