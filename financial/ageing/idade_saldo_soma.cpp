/*
 * Builds and runs the statements behind the ageing totals, one summing down a range of rows and
 * one summing across the columns of each row. The first reads the sums and then writes them to the
 * target row as parameters; the second is a single update. Names are joined into the SQL text
 * because identifiers cannot be parameters.
 */
#include "financial/ageing/idade_saldo_soma.h"

#include "entities/quadros/quadro_valor.h"
#include "framework/data/kv_data.h"
#include "framework/data/zq_lib.h"

using namespace Qt::StringLiterals;

namespace IdadeSaldoSoma {

namespace {

QString filtroDoTrimestre() { return u" where id_operadora = :pid_operadora and id_trimestre = :pid_trimestre"_s; }

void bindQuarter(TKVQuery &q, const TQuarter &quarter)
{
    TZQLib::AtribuiOperadoraTrimestre(q, quarter.operadora, quarter.trimestre);
}

} // namespace

void SomarFaixa(const QString &tabela, const QStringList &colunas, const TQuarter &quarter, int de, int ate, int alvo)
{
    QStringList somas, atribuicoes;
    for (const QString &c : colunas) {
        // The prefixes keep result and parameter names apart: taxa_adm is read as ttaxa_adm and
        // written through :ptaxa_adm, and the loop below pairs them again.
        somas << u"sum(%1) as t%1"_s.arg(c);
        atribuicoes << u"%1 = :p%1"_s.arg(c);
    }
    TKVQueryPtr soma = KVData::CreateQuery();
    soma->SQL << u"select "_s + somas.join(u", "_s) + u" from "_s + tabela + filtroDoTrimestre()
              << u" and dias between :pdias_inicial and :pdias_final"_s;
    bindQuarter(*soma, quarter);
    soma->SetParam(u"pdias_inicial"_s, de);
    soma->SetParam(u"pdias_final"_s, ate);
    soma->Open(u"somar as linhas da idade de saldos"_s);

    TKVQueryPtr grava = KVData::CreateQuery();
    grava->SQL << u"update "_s + tabela + u" set "_s + atribuicoes.join(u", "_s) + filtroDoTrimestre()
               << u" and dias = :pdias"_s;
    bindQuarter(*grava, quarter);
    grava->SetParam(u"pdias"_s, alvo);
    for (const QString &c : colunas) {
        // An aggregate without grouping returns one row even when no row matches, with null sums
        // that count as 0.
        const TKVCurrency total = soma->Eof() ? TKVCurrency() : QuadroValor::FromField(soma->FieldByName(u"t"_s + c));
        grava->SetParam(u"p"_s + c, total.ToDecimalText(2));
    }
    soma->Close();
    grava->ExecSQL(u"gravar o total da idade de saldos"_s);
}

void SomarNaLinha(const QString &tabela, const std::vector<TTotalDaLinha> &totais, const TQuarter &quarter)
{
    QStringList atribuicoes;
    for (const auto &[total, parcelas] : totais) {
        QStringList termos;
        // One null part would make the whole SQL sum null; with coalesce, 10 + null + 5 gives 15.
        for (const QString &p : parcelas)
            termos << u"coalesce(%1, 0)"_s.arg(p);
        atribuicoes << total + u" = "_s + termos.join(u" + "_s);
    }
    TKVQueryPtr grava = KVData::CreateQuery();
    grava->SQL << u"update "_s + tabela + u" set "_s + atribuicoes.join(u", "_s) + filtroDoTrimestre();
    bindQuarter(*grava, quarter);
    grava->ExecSQL(u"gravar os totais das linhas da idade de saldos"_s);
}

} // namespace IdadeSaldoSoma
