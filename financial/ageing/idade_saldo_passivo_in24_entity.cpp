/*
 * Derives the computed cells of a quarter's payables in one transaction, first across each row and
 * then down the columns. The row totals come first, so any total column in the summed list adds up
 * fresh values.
 */
#include "financial/ageing/idade_saldo_passivo_in24_entity.h"

#include "financial/ageing/idade_saldo_soma.h"
#include "financial/ageing/idade_saldo_tabelas.h"
#include "framework/data/kv_data_connection.h"

using namespace Qt::StringLiterals;

void TIdade_Saldo_Passivo_IN24DAL::Totalizar(const QString &id_operadora, const QString &id_trimestre)
{
    using namespace IdadeSaldoTabelas;
    const QString tabela = NomeTabela(TIdadeSaldoGeracao::IN24, TIdadeSaldoLado::Pagar);
    const IdadeSaldoSoma::TQuarter quarter{id_operadora, id_trimestre};
    TKVTransaction transaction;
    IdadeSaldoSoma::SomarNaLinha(
        tabela, {{u"total_plano"_s, ColunasTotalPlano()}, {u"total_nao_plano"_s, ColunasTotalNaoPlano()}}, quarter);
    // The step before also wrote totals into row 9999; this one sets that row from the due-date
    // rows.
    IdadeSaldoSoma::SomarFaixa(tabela,
                               ColunasValor(TIdadeSaldoGeracao::IN24, TIdadeSaldoLado::Pagar),
                               quarter,
                               DiasInicial,
                               DiasUltimoVencimento,
                               DiasSaldo);
    transaction.Commit();
}
