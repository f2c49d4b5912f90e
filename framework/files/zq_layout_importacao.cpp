/*
 * Joins the columns' names or examples with Separador: names "A" and "B" give "A;B", and no
 * columns give empty text.
 */
#include "framework/files/zq_layout_importacao.h"

#include <QStringList>

QString TZQLayoutImportacao::Nomes() const
{
    QStringList nomes;
    for (const TZQColunaLayout &c : Colunas)
        nomes << c.Nome;
    return nomes.join(Separador);
}

QString TZQLayoutImportacao::LinhaExemplo() const
{
    QStringList valores;
    for (const TZQColunaLayout &c : Colunas)
        valores << c.Exemplo;
    return valores.join(Separador);
}
