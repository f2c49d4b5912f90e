// The checks of the sections that segregate the claims provision (by age up to 2021,
// by contract and coverage from 2022) against its accounts in the trial balance.
#include "validation/financial/valida_segregacao_pesl.h"

#include "entities/quadros/quadro_valor.h"
#include "entities/quadros/segregacao_beneficiario_entity.h"
#include "financial/pesl/saldo_pesl_dao.h"
#include "periods/balance/balancete_entity.h"

namespace {

// Line break that puts the quadro and trial-balance amounts of a finding on separate lines.
const QString kQuebraPesl = QStringLiteral("\r\n");

// Chooses the accounts to add up by quarter. The limits are tested in ascending order and each is
// exclusive, so 201804 passes the first two and takes the list that ends before 201901. A new
// period needs its test placed in the same order.
QStringList contasSegregacaoPESL(const QString &t)
{
    auto lista = [](std::initializer_list<const char *> codigos) {
        QStringList out;
        for (const char *c : codigos)
            out << QString::fromLatin1(c);
        return out;
    };
    if (t < QLatin1String("201201"))
        return lista({"21117", "21127"});
    if (t < QLatin1String("201301"))
        return lista({"21116", "21126", "23116", "23126"});
    if (t < QLatin1String("201901"))
        return lista({"21111902", "21112902", "21111903", "21112903", "23111902", "23112902", "23111903", "23112903"});
    // Sixteen codes, formed by 2111 or 2311, then 1 or 2, then again 1 or 2, then 02 or 03. They
    // are the same accounts that ValidarSaldoSegregacaoPESL compares in four groups.
    return lista({"21111102",
                  "21111202",
                  "21112102",
                  "21112202",
                  "21111103",
                  "21111203",
                  "21112103",
                  "21112203",
                  "23111102",
                  "23111202",
                  "23112102",
                  "23112202",
                  "23111103",
                  "23111203",
                  "23112103",
                  "23112203"});
}

} // namespace

// Passes neither operator nor quarter, unlike the queries here that take them from the context.
int TValidaSegregacaoPESL::ObterQuantidadeBeneficiarios()
{
    return TSegregacao_BeneficiarioDAL().ObterQTDBeneficiario();
}

// Compares one total of the quadro with one sum of final balances, then requires beneficiaries
// when that total is positive.
void TValidaSegregacaoPESL::ValidarSegregacaoPESL()
{
    m_contexto.NomeQuadro = QStringLiteral("Segregação PESL");
    const QStringList contas = contasSegregacaoPESL(m_contexto.IdTrimestre);
    const TKVCurrency balancete = m_contexto.Balancete.SomaSaldoFinal(contas);

    TKVQueryPtr q = Consulta(QStringLiteral("select valor_ate_30dias, valor_mais_30dias, valor_ate_30diasCA, "
                                            "valor_mais_30diasCA from segregacao where id_operadora = "
                                            ":pid_operadora and id_trimestre = :pid_trimestre"));
    q->Open(QStringLiteral("ler o quadro Segregação PESL"));
    TKVCurrency quadro;
    // Only the first row is read. Without a row the total stays zero, so an empty quadro agrees
    // with accounts whose balances add up to zero and is reported only when they do not.
    if (!q->Eof()) {
        quadro = QuadroValor::FromField(q->FieldValue(0)) + QuadroValor::FromField(q->FieldValue(1));
        // From 2018 the co-responsibility columns are no part of the total.
        if (m_contexto.IdTrimestre < QLatin1String("201801"))
            quadro += QuadroValor::FromField(q->FieldValue(2)) + QuadroValor::FromField(q->FieldValue(3));
    }
    // The test uses the two-decimal texts, the same ones shown in the message, so the reported
    // amounts always look different.
    if (!ValoresIguais(quadro, balancete))
        AdicionarErro(QStringLiteral("Erro"),
                      m_contexto.NomeQuadro,
                      QStringLiteral("Total das contas ") + contas.join(QStringLiteral(" + ")) +
                          QStringLiteral(" está divergente do Quadro de Segregação PESL ") + kQuebraPesl +
                          QStringLiteral("Quadro Segregação PESL = ") + FormatarValor(quadro) + kQuebraPesl +
                          QStringLiteral("Balancete = ") + FormatarValor(balancete));
    // The beneficiaries are counted only when the total is above zero, as the second condition is
    // not evaluated otherwise. This error is independent of the one above, and both can appear in
    // one run.
    if (TKVCurrency() < quadro && ObterQuantidadeBeneficiarios() < 1)
        AdicionarErro(QStringLiteral("Erro"),
                      m_contexto.NomeQuadro,
                      QStringLiteral("Foi informado valor para o quadro Segregação da PESL, porém a quantidade de "
                                     "Beneficiários está zerada."));
}

// Splits the comparison in four, by pre- or post-established contract and by SUS or other values.
// Each group is tested alone, so differences that cancel out in the overall total still show.
void TValidaSegregacaoPESL::ValidarSaldoSegregacaoPESL()
{
    m_contexto.NomeQuadro = QStringLiteral("Saldo Segregação PESL");
    TSaldoPeslDAO saldo;
    const QString outros = QStringLiteral("\"PESL-OUTROS Carteira Própria + PESL-OUTROS\"");
    // Each row describes one comparison: the last three digits of its accounts, which contract
    // total to ask for, the selector given to that total, and the opening and label of the
    // message. Digits and contract flag must agree, with 102 and 103 for pre-established and 202
    // and 203 for post-established contracts.
    const struct {
        const char *meio;
        bool pre;
        const char *aviso;
        QString inicio;
        QString rotulo;
    } comparacoes[] = {
        // clang-format off
        {"102", true, "SUS",
         QStringLiteral("O valor informado na coluna \"PESL-SUS\" para os contratos Preestabelecidos diverge do total "
                        "das contas "),
         QStringLiteral("PESL-SUS = ")},
        {"103", true, "OUTROS",
         QStringLiteral("O valor informado nas colunas ") + outros +
             QStringLiteral(" para os contratos Preestabelecidos diverge do total das contas "),
         QStringLiteral("PRE PESL-OUTROS Carteira Própria + PESL-OUTROS = ")},
        {"202", false, "SUS",
         QStringLiteral("O valor informado na coluna \"PESL-SUS\" para os contratos Pós-Estabelecidos diverge do total "
                        "das contas "),
         QStringLiteral("PESL-SUS = ")},
        {"203", false, "OUTROS",
         QStringLiteral("O valor informado nas colunas ") + outros +
             QStringLiteral(" para os contratos Pós-Estabelecidos diverge do total das contas "),
         QStringLiteral("POS PESL-OUTROS Carteira Própria + PESL-OUTROS = ")},
        // clang-format on
    };
    for (const auto &c : comparacoes) {
        const QString fim = QString::fromLatin1(c.meio);
        // The three digits complete four fixed prefixes: 102 gives 21111102, 21112102, 23111102
        // and 23112102.
        const QStringList contas{QStringLiteral("21111") + fim,
                                 QStringLiteral("21112") + fim,
                                 QStringLiteral("23111") + fim,
                                 QStringLiteral("23112") + fim};
        const TKVCurrency balancete = m_contexto.Balancete.SomaSaldoFinal(contas);
        const QString aviso = QString::fromLatin1(c.aviso);
        // The contract flag selects the method, and the text SUS or OUTROS tells it which total is
        // wanted.
        const TKVCurrency quadro = c.pre ? saldo.GetTotalPre(m_contexto.IdOperadora, m_contexto.IdTrimestre, aviso)
                                         : saldo.GetTotalPos(m_contexto.IdOperadora, m_contexto.IdTrimestre, aviso);
        // A matching group is skipped and the loop goes on, so a run records between zero and four
        // errors.
        if (ValoresIguais(quadro, balancete))
            continue;
        // The message lists the accounts that were added, followed by both amounts, so the sum can
        // be repeated by hand from the trial balance.
        AdicionarErro(QStringLiteral("Erro"),
                      m_contexto.NomeQuadro,
                      c.inicio + contas.join(QStringLiteral(" + ")) + QStringLiteral(" do Balancete.") + kQuebraPesl +
                          c.rotulo + FormatarValor(quadro) + kQuebraPesl + QStringLiteral("Balancete = ") +
                          FormatarValor(balancete));
    }
}
