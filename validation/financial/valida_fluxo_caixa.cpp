// The quarterly cash flow against the variation of the cash accounts and against the
// sum of its three months.
#include "validation/financial/valida_fluxo_caixa.h"

#include "entities/quadros/quadro_valor.h"
#include "periods/balance/balancete_entity.h"

namespace {

// Checks the quarterly cash flow in two independent passes and reports mismatches through
// AdicionarErro. ValidarFluxoCaixaBalancete sums three rows of Fluxo_Caixa and compares them with
// the change in the cash accounts of the trial balance held by m_contexto, with a different
// account set up to 202104 and after it. ValidarFluxoCaixaMensal stays inside Fluxo_Caixa and
// compares each row's quarterly value with its three monthly values. Both passes compare the texts
// made by FormatarValor, so two amounts that print alike count as equal.
const QString kQuebraFluxo = QStringLiteral("\r\n");
const QString kQuadroFluxo = QStringLiteral("Fluxo Caixa");

} // namespace

void TValidaFluxoCaixa::ValidarFluxoCaixaBalancete()
{
    m_contexto.NomeQuadro = QStringLiteral("Fluxo de Caixa");
    // Only the rows A00, B00 and C00 enter the sum, so the other lines of the section have no
    // effect on this check. The operator and quarter parameters are not set in this method: it
    // counts on Consulta to supply them.
    TKVQueryPtr q = Consulta(QStringLiteral("select sum(valor) as total from Fluxo_Caixa where "
                                            "id_operadora = :pid_operadora and id_trimestre = :pid_trimestre and "
                                            "(id_sequencia = :pa or id_sequencia = :pb or id_sequencia = :pc)"));
    q->SetParam(QStringLiteral("pa"), QStringLiteral("A00"));
    q->SetParam(QStringLiteral("pb"), QStringLiteral("B00"));
    q->SetParam(QStringLiteral("pc"), QStringLiteral("C00"));
    q->Open(QStringLiteral("somar o caixa líquido do Fluxo de Caixa"));
    const QString quadro = FormatarValor(QuadroValor::FromField(q->FieldByName(QStringLiteral("total"))));

    // Adds final minus previous balance over the given accounts and skips a code that the trial
    // balance lacks. With 1211 going from 100.00 to 130.00 and 1213 from 50.00 to 45.00 the result
    // is 30.00 - 5.00 = 25.00; without 1213 it would be 30.00. Since absence looks like no
    // movement, the callers test for missing accounts first.
    const auto variacao = [this](const QStringList &contas) {
        TKVCurrency total;
        for (const QString &c : contas)
            if (const TContaBalancete *conta = m_contexto.Balancete.Conta(c))
                total += conta->SaldoFinal - conta->SaldoAnterior;
        return FormatarValor(total);
    };
    // Quarters are text with the year first and a two-digit quarter, so text order is time order:
    // "202104" still takes this branch and "202201" goes on to account 121.
    if (m_contexto.IdTrimestre <= QLatin1String("202104")) {
        const QStringList contas{QStringLiteral("1211"), QStringLiteral("1213")};
        // One of the two accounts is enough to go on. When both are missing there is nothing to
        // compare, so this error replaces the divergence message.
        if (!m_contexto.Balancete.Conta(contas[0]) && !m_contexto.Balancete.Conta(contas[1])) {
            AdicionarErro(QStringLiteral("Erro"),
                          kQuadroFluxo,
                          QStringLiteral("As contas 1211 e 1213 não constam no Balancete."));
            return;
        }
        const QString balancete = variacao(contas);
        if (balancete != quadro)
            AdicionarErro(
                QStringLiteral("Erro"),
                kQuadroFluxo,
                QStringLiteral("Caixa Liquido Informado no Quadro Fluxo Caixa diverge do Balancete:") + kQuebraFluxo +
                    QStringLiteral("Quadro Fluxo Caixa = ") + quadro + QStringLiteral(" Balancete = ") + balancete +
                    QStringLiteral(". A fórmula é:") + kQuebraFluxo +
                    QStringLiteral("(Saldo Final 1211 - Saldo Inicial 1211) + (Saldo Final 1213 - Saldo Inicial "
                                   "1213).  OBS: 1212 não entra."));
        return;
    }
    // Without this test an absent 121 would give a variation of zero and be reported as a
    // divergence, or pass unnoticed against a zero cash flow.
    if (!m_contexto.Balancete.Conta(QStringLiteral("121"))) {
        AdicionarErro(QStringLiteral("Erro"), kQuadroFluxo, QStringLiteral("A conta 121 não consta no Balancete."));
        return;
    }
    const QString balancete = variacao({QStringLiteral("121")});
    if (balancete != quadro)
        AdicionarErro(
            QStringLiteral("Erro"),
            kQuadroFluxo,
            QStringLiteral("Caixa Liquido Informado no Quadro Fluxo Caixa diverge do valor informado no Balancete:") +
                kQuebraFluxo + QStringLiteral("Quadro Fluxo Caixa = ") + quadro + kQuebraFluxo +
                QStringLiteral("Balancete = ") + balancete + kQuebraFluxo +
                QStringLiteral("A fórmula  é:(Saldo Final 121 - Saldo Inicial 121)") + kQuebraFluxo +
                QStringLiteral("Observação: A partir de 2022 a RN 528 passou a contemplar TODAS as contas do "
                               "disponível para conferencia da variação liquida de caixa."));
}

void TValidaFluxoCaixa::ValidarFluxoCaixaMensal()
{
    TKVQueryPtr somas = Consulta(
        QStringLiteral("select sum(valor_mes1) as total1, sum(valor_mes2) as total2, sum(valor_mes3) as total3 from "
                       "Fluxo_Caixa where id_operadora = :pid_operadora and id_trimestre = :pid_trimestre"));
    somas->Open(QStringLiteral("somar os meses do Fluxo de Caixa"));
    // All three monthly sums at zero are read as months not filled in. The single warning and
    // early return avoid an error for every row that has a quarterly value; one month with a
    // nonzero sum is enough to compare the rows.
    if (QuadroValor::FromField(somas->FieldByName(QStringLiteral("total1"))).IsZero() &&
        QuadroValor::FromField(somas->FieldByName(QStringLiteral("total2"))).IsZero() &&
        QuadroValor::FromField(somas->FieldByName(QStringLiteral("total3"))).IsZero()) {
        AdicionarErro(
            QStringLiteral("Aviso"),
            kQuadroFluxo,
            QStringLiteral("Não foi possível validar o Fluxo de Caixa Trimestral com os Fluxos de Caixas Mensais, "
                           "pois os mensais não foram informados. "));
        return;
    }
    TKVQueryPtr q = Consulta(QStringLiteral("select descricao, valor, valor_mes1, valor_mes2, valor_mes3 from "
                                            "Fluxo_Caixa where id_operadora = :pid_operadora and "
                                            "id_trimestre = :pid_trimestre order by id_identificador"));
    q->Open(QStringLiteral("ler as linhas do Fluxo de Caixa"));
    // Fields are read by position in the select: 0 is the description, 1 the quarterly value and 2
    // to 4 the months, so a change to the column list must be matched here. A row with 10.00,
    // 20.00 and 30.00 passes when its quarterly value is 60.00, and each row that differs gets its
    // own error.
    for (; !q->Eof(); q->Next()) {
        const TKVCurrency mensal = QuadroValor::FromField(q->FieldValue(2)) + QuadroValor::FromField(q->FieldValue(3)) +
                                   QuadroValor::FromField(q->FieldValue(4));
        const QString trimestral = FormatarValor(QuadroValor::FromField(q->FieldValue(1)));
        if (FormatarValor(mensal) == trimestral)
            continue;
        // Apostrophes are doubled only in the text of the message, where the description stands
        // between single quotes; the comparison is already done.
        const QString descricao = q->FieldValue(0).toString().replace(QLatin1Char('\''), QStringLiteral("''"));
        AdicionarErro(QStringLiteral("Erro"),
                      kQuadroFluxo,
                      QStringLiteral("Divergência Fluxo Caixa Mensal x Trimestral: '") + descricao + QLatin1Char('\'') +
                          kQuebraFluxo + QStringLiteral("Fluxo Caixa Mensais = ") + FormatarValor(mensal) +
                          kQuebraFluxo + QStringLiteral("Fluxo Caixa Trimestral = ") + trimestral);
    }
}
