// The ageing quadro against the trial balance: every row of the quarter's block is one
// comparison of a summary cell with the accounts that make it up.
#include "validation/financial/valida_financeiro.h"

#include "periods/balance/balancete_entity.h"
#include "validation/financial/valida_idade_saldo_linhas.h"

bool TValidaFinanceiro::BalanceteQuatroDigitos()
{
    TKVQueryPtr q = TBalanceteDAL::Consulta(QStringLiteral("select digito_balancete from operadora where "
                                                           "id_operadora = :pid_operadora and id_trimestre = :pid_trimestre"),
                                            FIDOperadora, FIDTrimestre);
    q->Open(QStringLiteral("ler os dígitos do balancete da operadora"));
    return !q->Eof() && q->FieldValue(0).toString().trimmed() == QLatin1String("4");
}

void TValidaFinanceiro::ValidarIdadeSaldo()
{
    const bool quatroDigitos = BalanceteQuatroDigitos();
    if (quatroDigitos)
        AdicionarErro(QStringLiteral("Aviso"), QStringLiteral("Idade de Saldo"),
                      QStringLiteral("O Quadro Idade de Saldos não será validado para Balancetes de 4 dígitos, preencha o "
                                     "mesmo com atenção."));
    for (const TLinhaIdadeSaldo *linha : LinhasIdadeSaldoDoTrimestre(FIDTrimestre, quatroDigitos)) {
        const QString dias = QString::number(linha->Dias);
        if (linha->Assinada)
            CompararIdadeSaldoIN24(linha->ListaContas(), linha->NomeColuna(), linha->Lado(), linha->TextoMensagem(), dias);
        else
            CompararIdadeSaldo(linha->ListaContas(), linha->NomeColuna(), linha->Lado(), linha->TextoMensagem(), dias);
    }
}
