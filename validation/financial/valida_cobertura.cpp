// The check of the assistance-coverage section against the event accounts of the
// trial balance, its other forms of payment and its ceded co-responsibility.
#include "validation/financial/valida_cobertura.h"

#include "entities/quadros/cobert_assist_entity.h"
#include "entities/quadros/quadro_valor.h"
#include "entities/registration/operadora_entity.h"
#include "financial/coverage/cobertura_assistencial_quadro.h"
#include "periods/balance/balancete_entity.h"

#include <limits>
#include <optional>

namespace {

const QString kQuebraCobertura = QStringLiteral("\r\n");

// One row of the section. TotalTT is compared with the event accounts, TotalCC with the ceded
// co-responsibility accounts, and TotalOU is added up over the rows; Tipo and Conta together make
// the key an error is attached to.
struct TLinhaCobertura {
    QString Tipo;
    QString Conta;
    QString Descricao;
    TKVCurrency TotalTT;
    TKVCurrency TotalOU;
    TKVCurrency TotalCC;
};

// The account and its variants with 1 to 9 in the seventh place.
QStringList contasDoEvento2016(const QString &conta)
{
    // For 41111101 the list is 41111101 itself, then 41111111, 41111121 and so on to 41111191.
    QStringList out{conta};
    for (int d = 1; d <= 9; ++d)
        out << conta.left(6) + QString::number(d) + conta.mid(7, 1);
    return out;
}

// For every fourth digit but 8, the ten codes with 0 to 9 in the seventh place.
QStringList contasDoEvento2019(const QString &conta)
{
    QStringList out;
    // The fourth digit of the account is replaced, not kept: 41111101 gives 41111101 to 41111191,
    // then 41121101 to 41121191, and so on, 80 codes in all.
    for (int d4 : {1, 2, 3, 4, 5, 6, 7, 9}) {
        const QString codigo = conta.left(3) + QString::number(d4) + conta.mid(4, 4);
        for (int d7 = 0; d7 <= 9; ++d7)
            out << codigo.left(6) + QString::number(d7) + codigo.mid(7, 1);
    }
    return out;
}

// The other forms of payment against the contracted network: whether they reach 30% of
// it, compared exactly (cross-multiplied), and that share as a percentage to the
// hundredth, halves to even. Nothing contracted: a positive amount of other forms is
// above any share, a share without a value (INF); none or a negative one is not.
struct TParteOutras {
    // Below the limit both fields keep their defaults. With acimaDoLimite true, an empty
    // percentual means the share cannot be shown as a number.
    bool acimaDoLimite = false;
    std::optional<TKVCurrency> percentual;
};

TParteOutras parteOutras(const TKVCurrency &outras, const TKVCurrency &contratada)
{
    // Both amounts carry the same scale, so it cancels out in the ratio. The 128-bit type leaves
    // room for the factors 100 and 10000 below, which could overflow 64 bits.
    const __int128 o = outras.Raw();
    const __int128 c = contratada.Raw();
    if (c == 0)
        return {o > 0, std::nullopt};
    // Multiplying both sides by a negative c turns the comparison round. With 30 against 100, 3000
    // >= 3000 holds, so exactly 30% already counts as above; with -40 against -100, -4000 <= -3000
    // holds too.
    const bool acima = c > 0 ? o * 100 >= c * 30 : o * 100 <= c * 30;
    if (!acima)
        return {};
    // At 30% or more the share is positive: hundredths of a percent of |o| / |c|.
    const __int128 n = (o < 0 ? -o : o) * 10000;
    const __int128 d = c < 0 ? -c : c;
    // Integer division, corrected by the remainder: 2 against 3 gives 6666 with remainder 2, and
    // as 4 > 3 it becomes 6667, or 66.67%. On a tie only an odd quotient goes up: 3000.5 stays
    // 3000, 3001.5 becomes 3002.
    __int128 centesimos = n / d;
    const __int128 resto = n % d;
    if (2 * resto > d || (2 * resto == d && centesimos % 2 != 0))
        ++centesimos;
    // One hundredth is Scale / 100 raw units, so this is the largest count whose product still
    // fits in a qint64. A larger share is reported as above the limit but without a value.
    constexpr __int128 maximo = std::numeric_limits<qint64>::max() / (TKVCurrency::Scale / 100);
    if (centesimos > maximo)
        return {true, std::nullopt};
    return {true, TKVCurrency::FromRaw(static_cast<qint64>(centesimos) * (TKVCurrency::Scale / 100))};
}

} // namespace

// The quarter decides which checks run. Event accounts are compared from 201601 on, with one set
// of codes until 201804 and another from 201901; other forms against the balance only in the four
// quarters of 2016; the 30% share in 201602 and from 201604 on; ceded co-responsibility from
// 201901. Quarters are six-digit texts with the year first, so comparing them as text follows
// time.
void TValidaCobertura::ValidarCoberturaAssistencial()
{
    m_contexto.NomeQuadro = QStringLiteral("Cobertura Assistencial");
    const QString &t = m_contexto.IdTrimestre;
    const auto aspas = [](const QString &s) -> QString { return QLatin1Char('"') + s + QLatin1Char('"'); };
    // Reads the section in order of tipo. With soContasDeEvento true only the seven listed event
    // accounts come back, otherwise every row of the quarter.
    const auto lerLinhas = [this](bool soContasDeEvento) {
        QString sql = QStringLiteral(
            "select id_conta, descricao, TotalTT, TotalOU, TotalCC, tipo from Cobert_Assist where "
            "id_operadora = :pid_operadora and id_trimestre = :pid_trimestre");
        const QStringList eventos{QStringLiteral("41111101"),
                                  QStringLiteral("41111102"),
                                  QStringLiteral("41111103"),
                                  QStringLiteral("41111104"),
                                  QStringLiteral("41111105"),
                                  QStringLiteral("41111106"),
                                  QStringLiteral("41111109")};
        if (soContasDeEvento) {
            // One marker for each account, :pconta0 to :pconta6. The text must be complete before
            // the query is made; the values are bound afterwards under the same numbers.
            QStringList marcas;
            for (qsizetype i = 0; i < eventos.size(); ++i)
                marcas << QStringLiteral(":pconta%1").arg(i);
            sql += QStringLiteral(" and id_conta in (") + marcas.join(QStringLiteral(", ")) + QLatin1Char(')');
        }
        TKVQueryPtr q = Consulta(sql + QStringLiteral(" order by tipo"));
        if (soContasDeEvento)
            for (qsizetype i = 0; i < eventos.size(); ++i)
                q->SetParam(QStringLiteral("pconta%1").arg(i), eventos.at(i));
        q->Open(QStringLiteral("ler o quadro Cobertura Assistencial"));
        std::vector<TLinhaCobertura> linhas;
        // The struct starts with Tipo, which is the last column selected, hence index 5 before
        // index 0.
        for (; !q->Eof(); q->Next())
            linhas.push_back({q->FieldValue(5).toString().trimmed(),
                              q->FieldValue(0).toString().trimmed(),
                              q->FieldValue(1).toString(),
                              QuadroValor::FromField(q->FieldValue(2)),
                              QuadroValor::FromField(q->FieldValue(3)),
                              QuadroValor::FromField(q->FieldValue(4))});
        return linhas;
    };
    // Compares one amount of a row with the sum of final balances of the given accounts and
    // reports a difference under the key of that row. The text in complemento goes into the
    // message after the account.
    const auto comparar = [&](const TLinhaCobertura &l,
                              const TKVCurrency &quadro,
                              const QStringList &contas,
                              const QString &complemento) {
        const TKVCurrency balancete = m_contexto.Balancete.SomaSaldoFinal(contas);
        if (ValoresIguais(quadro, balancete))
            return;
        AdicionarErro(QStringLiteral("Erro"),
                      m_contexto.NomeQuadro,
                      QStringLiteral("O saldo da conta ") + aspas(l.Conta + QStringLiteral(" - ") + l.Descricao) +
                          complemento + QStringLiteral(" diverge do Balancete") + kQuebraCobertura +
                          QStringLiteral("Quadro = ") + FormatarValor(quadro) + kQuebraCobertura +
                          QStringLiteral("Balancete  = ") + FormatarValor(balancete),
                      CoberturaAssistencialQuadro::ChaveLinha(l.Tipo, l.Conta));
    };

    // Collects TotalOU while the rows are compared, so that the 2016 check below needs no second
    // read.
    TKVCurrency outrasFormas;
    if (t >= QLatin1String("201601") && t <= QLatin1String("201804"))
        for (const TLinhaCobertura &l : lerLinhas(true)) {
            outrasFormas += l.TotalOU;
            comparar(l, l.TotalTT, contasDoEvento2016(l.Conta), QString());
        }
    // Declared outside the block because the ceded co-responsibility check at the end goes through
    // the same rows again.
    std::vector<TLinhaCobertura> linhas2019;
    if (t >= QLatin1String("201901")) {
        linhas2019 = lerLinhas(false);
        outrasFormas = TKVCurrency();
        for (const TLinhaCobertura &l : linhas2019) {
            outrasFormas += l.TotalOU;
            comparar(l, l.TotalTT, contasDoEvento2019(l.Conta), QString());
        }
    }

    // The ten accounts 41111109, 41111119 and so on to 41111199 together must equal the other
    // forms of payment added up above.
    if (t >= QLatin1String("201601") && t <= QLatin1String("201604")) {
        QStringList contas;
        for (int d = 0; d <= 9; ++d)
            contas << QStringLiteral("411111") + QString::number(d) + QStringLiteral("9");
        const TKVCurrency balancete = m_contexto.Balancete.SomaSaldoFinal(contas);
        if (!ValoresIguais(balancete, outrasFormas))
            AdicionarErro(
                QStringLiteral("Erro"),
                m_contexto.NomeQuadro,
                QStringLiteral("O Total de outras formas de pagamentos  diverge da conta 41111109 do Balancete") +
                    kQuebraCobertura + QStringLiteral("Total outras formas de pagamento = ") +
                    FormatarValor(outrasFormas) + kQuebraCobertura + QStringLiteral("Balancete  = ") +
                    FormatarValor(balancete));
    }

    // Quarters before 201604 end here, except 201602, which goes on to the share check.
    if (t != QLatin1String("201602") && t < QLatin1String("201604"))
        return;
    // Trimmed and upper-cased so that padding or lower case does not make the comparison below
    // miss.
    const QString segmentacao =
        TOperadoraDAL().ObterSegmentacao(m_contexto.IdOperadora, m_contexto.IdTrimestre).trimmed().toUpper();
    if (segmentacao == QLatin1String("SOT") || segmentacao == QLatin1String("ST")) {
        TCobert_AssistDAL cobertura;
        const TKVCurrency contratada = cobertura.GetTotalCampo(QStringLiteral("TOTALRC"));
        const TKVCurrency outras = cobertura.GetTotalCampo(QStringLiteral("TOTALOU"));
        const TParteOutras parte = parteOutras(outras, contratada);
        // Exceeding the share gives a warning (Aviso), while the differences from the balance
        // above are errors (Erro).
        if (parte.acimaDoLimite) {
            QString textoOutras, textoContratada, textoPercentual;
            FormatarValor(QString(), textoOutras, outras);
            FormatarValor(QString(), textoContratada, contratada);
            // INF stands for a share without a value: nothing contracted, or a result too large to
            // hold.
            if (!parte.percentual)
                textoPercentual = QStringLiteral("INF");
            else
                FormatarValor(QString(), textoPercentual, *parte.percentual);
            AdicionarErro(
                QStringLiteral("Aviso"),
                m_contexto.NomeQuadro,
                QStringLiteral("O Total de outras formas de pagamentos deve ser menor que 30% do total de Rede "
                               "Contratada ") +
                    kQuebraCobertura + kQuebraCobertura + QStringLiteral("Total de outras formas de pagamentos: ") +
                    textoOutras + kQuebraCobertura + QStringLiteral("Total de rede contratada:  ") + textoContratada +
                    kQuebraCobertura + QStringLiteral("Percentual: ") + textoPercentual);
        }
    }
    if (t < QLatin1String("201901"))
        return;
    // The last digit of the row's account selects the ceded accounts: 41111102 is compared with
    // 31171102, 31171112 and so on to 31171192, leaving out 31171182. Here 8 is left out in the
    // seventh place, while contasDoEvento2019 leaves it out in the fourth.
    for (const TLinhaCobertura &l : linhas2019) {
        QStringList contas;
        for (int d = 0; d <= 9; ++d)
            if (d != 8)
                contas << QStringLiteral("311711") + QString::number(d) + l.Conta.mid(7, 1);
        comparar(l, l.TotalCC, contas, QStringLiteral(", PARA CORRESPONSABILIDADE CEDIDA,"));
    }
}
