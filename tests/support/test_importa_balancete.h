#pragma once
// A small chart of accounts and a trial balance that passes every check of the
// trial-balance import, for the import engine and its wizard: groups 1 (with
// the memorandum accounts under 19), 2, 3 and 4, each one path from the group
// down to 9 digits, the 7th digit 0 throughout.
#include "tests/support/test_balancete.h"

#include <QString>
#include <QStringList>

namespace diops::test::importacao {

using namespace Qt::StringLiterals;

// account;description;sign lines of the chart.
inline QByteArray PlanoTeste()
{
    const QStringList linhas = {
        u"1;ATIVO;+"_s,
        u"12;ATIVO NAO CIRCULANTE;+"_s,
        u"121;REALIZAVEL;+"_s,
        u"1211;APLICACOES;+"_s,
        u"12111;APLICACOES GARANTIDORAS;+"_s,
        u"121111;TITULOS;+"_s,
        u"12111101;TITULOS PUBLICOS;+"_s,
        u"121111011;TITULOS DO TESOURO;+"_s,
        u"121111012;PROVISAO PARA PERDAS;-"_s,
        u"19;COMPENSACAO;+-"_s,
        u"191;COMPENSACAO ATIVA;+-"_s,
        u"1911;GARANTIAS;+-"_s,
        u"19111;GARANTIAS RECEBIDAS;+-"_s,
        u"191111;FIANCAS;+-"_s,
        u"19111101;FIANCAS BANCARIAS;+-"_s,
        u"191111011;FIANCAS DE TERCEIROS;+-"_s,
        u"2;PASSIVO;+"_s,
        u"21;PASSIVO CIRCULANTE;+"_s,
        u"211;PROVISOES TECNICAS;+"_s,
        u"2111;PROVISOES DE EVENTOS;+"_s,
        u"21111;EVENTOS A LIQUIDAR;+"_s,
        u"211111;EVENTOS DO SUS;+"_s,
        u"21111101;EVENTOS AVISADOS;+"_s,
        u"211111011;EVENTOS AVISADOS DO SUS;+"_s,
        u"3;RECEITAS;+"_s,
        u"32;OUTRAS RECEITAS;+"_s,
        u"321;RECEITAS DIVERSAS;+"_s,
        u"3211;RECEITAS DE SERVICOS;+"_s,
        u"32111;RECEITAS DE CONSULTAS;+"_s,
        u"321111;CONSULTAS AVULSAS;+"_s,
        u"32111101;CONSULTAS PARTICULARES;+"_s,
        u"321111011;CONSULTAS PARTICULARES PF;+"_s,
        u"4;DESPESAS;+"_s,
        u"43;DESPESAS DE COMERCIALIZACAO;+"_s,
        u"431;COMISSOES;+"_s,
        u"4311;COMISSOES PAGAS;+"_s,
        u"43111;COMISSOES A CORRETORES;+"_s,
        u"431111;CORRETORES PF;+"_s,
        u"43111101;CORRETORES AUTONOMOS;+"_s,
        u"431111011;CORRETORES AUTONOMOS PF;+"_s,
    };
    return (linhas.join(u"\r\n"_s) + u"\r\n"_s).toLatin1();
}

// Loads the chart into the charts in force in 2012 (RN290) and 2016 (RN390).
inline void CarregarPlanoTeste()
{
    balancete::carregarPlano(u"RN290"_s, PlanoTeste());
    balancete::carregarPlano(u"RN390"_s, PlanoTeste());
}

// The balanced trial balance as six-field lines (Brazilian amounts, no header).
inline QStringList BalanceteCorreto()
{
    QStringList out;
    const auto caminho = [&out](const QString &conta9, const char *valores) {
        for (int n : {1, 2, 3, 4, 5, 6, 8, 9}) {
            const QString c = conta9.left(n);
            if (c == u"1"_s && conta9.startsWith(u"19"_s))
                continue;
            out << c + u";CONTA "_s + c + u";"_s + QString::fromLatin1(valores);
        }
    };
    caminho(u"121111011"_s, "100,00;50,00;30,00;120,00");
    caminho(u"191111011"_s, "10,00;5,00;0,00;15,00");
    caminho(u"211111011"_s, "80,00;10,00;30,00;100,00");
    caminho(u"321111011"_s, "0,00;0,00;40,00;40,00");
    caminho(u"431111011"_s, "0,00;20,00;0,00;20,00");
    out << u"121111012;PROVISAO;0;0;0;0"_s;
    return out;
}

// The lines without the account's line.
inline QStringList semConta(QStringList linhas, const QString &conta)
{
    linhas.removeIf([&](const QString &l) { return l.startsWith(conta + u';'); });
    return linhas;
}

// The lines with the account's line replaced by nova.
inline QStringList trocar(QStringList linhas, const QString &conta, const QString &nova)
{
    for (QString &l : linhas)
        if (l.startsWith(conta + u';'))
            l = nova;
    return linhas;
}

} // namespace diops::test::importacao
