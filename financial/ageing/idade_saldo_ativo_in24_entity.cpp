/*
 * Derives the two computed rows of a quarter's receivables with two range sums in one transaction.
 * Their order is fixed: the first sum writes the row where the second one's range starts, so
 * swapping them would build the balance from an old subtotal.
 */
#include "financial/ageing/idade_saldo_ativo_in24_entity.h"

#include "financial/ageing/idade_saldo_soma.h"
#include "financial/ageing/idade_saldo_tabelas.h"
#include "framework/data/kv_data_connection.h"

void TIdade_Saldo_Ativo_IN24DAL::Totalizar(const QString &id_operadora, const QString &id_trimestre)
{
    using namespace IdadeSaldoTabelas;
    const QString tabela = NomeTabela(TIdadeSaldoGeracao::IN24, TIdadeSaldoLado::Receber);
    const QStringList colunas = ColunasValor(TIdadeSaldoGeracao::IN24, TIdadeSaldoLado::Receber);
    const IdadeSaldoSoma::TQuarter quarter{id_operadora, id_trimestre};
    TKVTransaction transaction;
    IdadeSaldoSoma::SomarFaixa(tabela, colunas, quarter, DiasInicial, DiasUltimoVencimento, DiasSubtotal);
    // Reads the subtotal just written.
    IdadeSaldoSoma::SomarFaixa(tabela, colunas, quarter, DiasSubtotal, DiasUltimaDeducao, DiasSaldo);
    transaction.Commit();
}
