// The checks of the premium sections: premiums to pass on against account 2136, and
// the premiums by coverage period against the receivables ageing and against their
// own lines.
#include "validation/financial/valida_contraprestacoes.h"

#include "entities/quadros/cp_repassar_entity.h"
#include "entities/quadros/quadro_valor.h"
#include "framework/data/kv_data.h"
#include "framework/period/zq_competencia_mensal_base.h"
#include "framework/period/zq_competencia_trimestral_base.h"
#include "framework/system/kv_exception.h"
#include "periods/balance/balancete_entity.h"

namespace {

const QString kQuebraCP = QStringLiteral("\r\n");
const QString kQuadroCPP = QStringLiteral("Contraprestações Pecuniárias");

// Only these names reach a statement.
QString colunaPermitidaCP(const QString &coluna, std::initializer_list<const char *> permitidas)
{
    // A column name cannot be bound as a parameter, so it is joined into the SQL text. The match
    // ignores case, but what is returned is the spelling of the list and not the caller's text:
    // "mvalorvencido" comes back as "MVALORVENCIDO".
    for (const char *p : permitidas)
        if (coluna.compare(QString::fromLatin1(p), Qt::CaseInsensitive) == 0)
            return QString::fromLatin1(p);
    // A name outside the list stops the check before any statement is built.
    throw EKVError(QStringLiteral("Coluna inválida: \"%1\".").arg(coluna));
}

} // namespace

// Makes two independent checks: the section's total against account 2136, then whether the section
// holds any value at all. Both can report in the same run.
void TValidaContraprestacoes::ValidarContraprestacaoRepassar()
{
    const QString quadro = QStringLiteral("Contraprestação Repassar");
    // The total is taken for this month alone, while the query below also looks at the two months
    // before it.
    const QString ultimoMes = TZQVigenciaTrimestralBase::ConverterParaMensal(m_contexto.IdTrimestre);
    const TKVCurrency valorQuadro = TCPRepassarDAL().GetTotal(ultimoMes);
    const TKVCurrency balancete = m_contexto.Balancete.SaldoFinal(QStringLiteral("2136"));
    // The comparison is exact. An account 2136 missing from the balance counts as 0, so a section
    // total of 0 then raises no error here.
    if (valorQuadro != balancete)
        AdicionarErro(QStringLiteral("Erro"),
                      quadro,
                      QStringLiteral("O Valor informado no quadro Contraprestação Repassar para a competência: ") +
                          TZQVigenciaMensalBase::GetAnoENomeMes(ultimoMes) +
                          QStringLiteral(" diverge do saldo final da conta 2136 do balancete") + kQuebraCP +
                          QStringLiteral("Quadro: ") + FormatarValor(valorQuadro) + kQuebraCP +
                          QStringLiteral("Balancete(2136): ") + FormatarValor(balancete));

    // Only the current operator's rows tell whether the section was filled.
    TKVQueryPtr q = KVData::CreateQuery(
        QStringLiteral("select first 1 valor from CPRepassar where OperadoraID = :pOperadoraID "
                       "and (AnoMes = :pAnoMes1 or AnoMes = :pAnoMes2 or AnoMes = :pAnoMes3) "
                       "and valor <> 0"));
    // This table names its key columns OperadoraID and AnoMes, and the query is not made through
    // Consulta, so the operator and the three months are all bound here.
    q->SetParam(QStringLiteral("pOperadoraID"), m_contexto.IdOperadora);
    q->SetParam(QStringLiteral("pAnoMes1"), ultimoMes);
    q->SetParam(QStringLiteral("pAnoMes2"), TZQVigenciaMensalBase::GetAnterior(ultimoMes));
    q->SetParam(QStringLiteral("pAnoMes3"), TZQVigenciaMensalBase::GetNAnterior(ultimoMes, 2));
    q->Open(QStringLiteral("ler o quadro Contraprestação Repassar"));
    // One row with a value other than 0 in any of the three months is enough. Rows holding 0 or
    // null do not count as filled, so a section made up only of these gets the warning too.
    if (q->Eof())
        AdicionarErro(QStringLiteral("Aviso"),
                      quadro,
                      QStringLiteral("O quadro Contraprestação Repassar não foi preenchido com nenhum valor"));
}

// Adds up one column of the receivables ageing over a range of days. Only "vencido", in any case,
// selects the overdue rows; any other Tipo selects those not yet due.
TKVCurrency TValidaContraprestacoes::GetTotalIdadeSaldoDias(const QString &Coluna, const QString &Tipo)
{
    const QString coluna = colunaPermitidaCP(Coluna, {"individual_pre", "coletivo_pre"});
    const bool vencido = Tipo.compare(QLatin1String("vencido"), Qt::CaseInsensitive) == 0;
    TKVQueryPtr q = Consulta(QStringLiteral("select sum(") + coluna +
                             QStringLiteral(") as Total from Idade_Saldo_Ativo_IN24 where id_operadora = "
                                            ":pid_operadora and id_trimestre = :pid_trimestre and "
                                            "(dias >= :pdias_inicial and dias <= :pdias_final)"));
    // Both bounds are inclusive: overdue takes dias from 30 to 366, not yet due only the rows with
    // dias equal to 0.
    q->SetParam(QStringLiteral("pdias_inicial"), vencido ? 30 : 0);
    q->SetParam(QStringLiteral("pdias_final"), vencido ? 366 : 0);
    q->Open(QStringLiteral("somar o quadro Idade de Saldos"));
    // A sum without group by returns one row even when nothing matches, with a null Total, so
    // there is no Eof test here and the null goes to FromField.
    return QuadroValor::FromField(q->FieldByName(QStringLiteral("Total")));
}

TKVCurrency TValidaContraprestacoes::GetTotaisContraprestacoesPecuniarias(const QString &Coluna)
{
    const QString coluna = colunaPermitidaCP(Coluna,
                                             {"MValorVencido", "FValorVencido", "MValorVencer", "FValorVencer"});
    TKVQueryPtr q = Consulta(QStringLiteral("select sum(") + coluna +
                             QStringLiteral(") as Total from CPPeriodoCobertura where id_operadora = "
                                            ":pid_operadora and id_trimestre = :pid_trimestre"));
    q->Open(QStringLiteral("somar o quadro Contraprestações Pecuniárias"));
    return QuadroValor::FromField(q->FieldByName(QStringLiteral("Total")));
}

TKVCurrency TValidaContraprestacoes::GetValorContraprestacoesPecuniarias(const QString &Coluna,
                                                                         const QString &Identificador)
{
    // Only the two overdue columns are accepted here, so asking for a column of amounts not yet
    // due throws.
    const QString coluna = colunaPermitidaCP(Coluna, {"MVALORVENCIDO", "FVALORVENCIDO"});
    TKVQueryPtr q = Consulta(QStringLiteral("select ") + coluna +
                             QStringLiteral(" as Total from CPPeriodoCobertura where id_operadora = "
                                            ":pid_operadora and id_trimestre = :pid_trimestre and "
                                            "identificador = :pIdentificador"));
    q->SetParam(QStringLiteral("pIdentificador"), Identificador);
    q->Open(QStringLiteral("ler a linha do quadro Contraprestações Pecuniárias"));
    // Unlike a sum, this select returns no row when the line is absent; the amount is then 0.
    return q->Eof() ? TKVCurrency() : QuadroValor::FromField(q->FieldByName(QStringLiteral("Total")));
}

void TValidaContraprestacoes::ValidarContraprestacoesPecuniarias()
{
    const QString aspas = QStringLiteral("\"");
    const QString obs = QStringLiteral(
        "OBS: O valor validado acima considera os lançamentos brutos de PPSC, visto não haver "
        "campo para tal informação no quadro, e é diferente das validações de (batimentos "
        "somente informativos) reportados pela ANS nos envios atuais, em que considera o valor "
        "líquido de PPSC");
    // Each entry pairs an ageing column with its premium column: individual_pre goes with the M
    // columns (PF), coletivo_pre with the F columns (PJ). A wrong pairing would compare
    // individuals with legal entities.
    const struct {
        const char *idade;
        const char *coluna;
        const char *pessoa;
        QString descricao;
    } vencidos[] = {
        // clang-format off
        {"individual_pre", "MValorVencido", "PF",
         QStringLiteral(
             "A soma do Total do Valor Vencido (Em atraso) informado neste quadro, para Mensalidades de Planos "
             "Individuais/Familiares é diferente do valor informado no quadro de Idade de Saldos (A Receber) - PF.")},
        {"coletivo_pre", "FValorVencido", "PJ",
         QStringLiteral(
             "A soma do Total do Valor Vencido (Em atraso) informado neste quadro, para Faturas de Planos Coletivos é "
             "diferente do valor informado no quadro de Idade de Saldos (A Receber) - PJ.")},
        // clang-format on
    };
    // Builds the message shared by the overdue and not-yet-due checks. The note in obs is added
    // only by the overdue one.
    const auto texto = [&](const QString &descricao,
                           const QString &pessoa,
                           const TKVCurrency &quadro,
                           const TKVCurrency &idade) -> QString {
        return QStringLiteral("Descrição: ") + aspas + descricao + kQuebraCP +
               QStringLiteral("Contraprestações Pecuniárias - ") + pessoa + QStringLiteral(": ") +
               FormatarValor(quadro) + kQuebraCP + QStringLiteral("Idade de Saldos (A Receber) - ") + pessoa +
               QStringLiteral(":  ") + FormatarValor(idade);
    };
    for (const auto &v : vencidos) {
        const TKVCurrency idade = GetTotalIdadeSaldoDias(QString::fromLatin1(v.idade), QStringLiteral("vencido"));
        const TKVCurrency quadro = GetTotaisContraprestacoesPecuniarias(QString::fromLatin1(v.coluna));
        // The overdue totals are compared without rounding, and a difference is only a warning, as
        // obs explains that gross amounts are used here.
        if (idade != quadro)
            AdicionarErro(QStringLiteral("Aviso"),
                          kQuadroCPP,
                          texto(v.descricao, QString::fromLatin1(v.pessoa), quadro, idade) + kQuebraCP + obs);
    }
    // The same pairing as in vencidos, with the columns of amounts not yet due.
    const struct {
        const char *idade;
        const char *coluna;
        const char *pessoa;
        QString descricao;
    } aVencer[] = {
        // clang-format off
        {"individual_pre", "MValorVencer", "PF",
         QStringLiteral(
             "A soma do Total do Valor a Vencer informada neste quadro, para Mensalidades de Planos "
             "Individuais/Familiares é diferente do valor informado no quadro de Idade de Saldos (A Receber) - PF.")},
        {"coletivo_pre", "FValorVencer", "PJ",
         QStringLiteral(
             "A soma do Total do Valor a Vencer informada neste quadro, para Faturas de Planos Coletivos é diferente "
             "do valor informado no quadro de Idade de Saldos (A Receber) - PJ.")},
        // clang-format on
    };
    // Here both sides are rounded to two places first, so 100.004 and 100.00 agree, and a
    // remaining difference is an error instead of a warning.
    for (const auto &v : aVencer) {
        const TKVCurrency idade =
            GetTotalIdadeSaldoDias(QString::fromLatin1(v.idade), QStringLiteral("vencer")).RoundTo(2);
        const TKVCurrency quadro = GetTotaisContraprestacoesPecuniarias(QString::fromLatin1(v.coluna)).RoundTo(2);
        if (idade != quadro)
            AdicionarErro(
                QStringLiteral("Erro"), kQuadroCPP, texto(v.descricao, QString::fromLatin1(v.pessoa), quadro, idade));
    }
    const struct {
        const char *idade;
        const char *coluna;
        const char *pessoa;
    } linha116[] = {{"individual_pre", "MVALORVENCIDO", "Pessoa Física"},
                    {"coletivo_pre", "FVALORVENCIDO", "Pessoa Jurídica"}};
    for (const auto &l : linha116) {
        const TKVCurrency linha =
            GetValorContraprestacoesPecuniarias(QString::fromLatin1(l.coluna), QStringLiteral("116")).RoundTo(2);
        const TKVCurrency idade =
            GetTotalIdadeSaldoDias(QString::fromLatin1(l.idade), QStringLiteral("vencido")).RoundTo(2);
        if (!(idade < linha))
            continue;
        // Both lines name PF, also in the message of legal entities.
        AdicionarErro(
            QStringLiteral("Erro"),
            kQuadroCPP,
            QStringLiteral("Os valores vencidos (em atraso) informados em (") + QString::fromUtf8(l.pessoa) +
                QStringLiteral(") na linha \"Iniciado em meses anteriores (**)\" deverá ser igual ou menor que os "
                               "valores vencidos de 1 a mais de 90 dias informados no quadro Idade de Saldos.") +
                kQuebraCP + QStringLiteral("Contraprestações Pecuniárias (em atraso) - PF: ") + FormatarValor(linha) +
                kQuebraCP + QStringLiteral("Idade de Saldos (Vencidos de 1 a mais de 90 dias) - PF:  ") +
                FormatarValor(idade),
            QStringLiteral("116"));
    }
    ValidarLinhasContraprestacoesPecuniarias();
}

// On every line but 116, received plus overdue plus not yet due must equal the amount issued,
// separately for individuals and for legal entities. One line can therefore give two errors.
void TValidaContraprestacoes::ValidarLinhasContraprestacoesPecuniarias()
{
    // The order of the columns matters, as they are read by position: issued, received, overdue
    // and not yet due, first the four M columns from 2 to 5, then the four F columns from 6 to 9.
    TKVQueryPtr q = Consulta(QStringLiteral(
        "select IDENTIFICADOR, descricao, MVALOREMITIDO, MVALORRECEBIDO, MVALORVENCIDO, MVALORVENCER, "
        "FVALOREMITIDO, FVALORRECEBIDO, FVALORVENCIDO, FVALORVENCER from CPPeriodoCobertura where "
        "id_operadora = :pid_operadora and id_trimestre = :pid_trimestre order by CPPERIODOCOBERTURAID"));
    q->Open(QStringLiteral("ler as linhas do quadro Contraprestações Pecuniárias"));
    for (; !q->Eof(); q->Next()) {
        const QString identificador = q->FieldValue(0).toString().trimmed();
        if (identificador == QLatin1String("116"))
            continue;
        const QString descricao = q->FieldValue(1).toString();
        // Holds the query by reference, so it reads whichever row the loop is on.
        const auto v = [&q](int i) { return QuadroValor::FromField(q->FieldValue(i)); };
        // Only the position of the issued amount is kept; the other three follow it, so 2 leads to
        // 3, 4 and 5, and 6 to 7, 8 and 9. The table is built again for each row because its texts
        // contain the line's description.
        const struct {
            int emitido;
            QString texto;
        } pessoas[] = {
            // clang-format off
            {2, QStringLiteral(
                    "A soma dos valores informados (Valor Recebido + Valor Vencido + Valor à vencer) para Pessoa "
                    "Fisica, na linha (") +
                    descricao + QStringLiteral(") deve ser igual ao Valor Emitido Líquido.")},
            {6, QStringLiteral(
                    "A soma dos valores informados (Valor Recebido + Valor Vencido + Valor à vencer) para Pessoa "
                    "Jurídica, na linha (") +
                    descricao + QStringLiteral(")  deve ser igual o Valor Emitido Líquido.")},
            // clang-format on
        };
        for (const auto &p : pessoas) {
            // The sum is rounded once, after adding: 10.004 + 10.004 + 0 gives 20.008 and so
            // 20.01, where rounding each part first would give 20.00.
            const TKVCurrency soma = (v(p.emitido + 1) + v(p.emitido + 2) + v(p.emitido + 3)).RoundTo(2);
            const TKVCurrency emitido = v(p.emitido).RoundTo(2);
            if (soma == emitido)
                continue;
            // The line's identifier goes along as the key, as "116" does in the check of that
            // line.
            AdicionarErro(QStringLiteral("Erro"),
                          kQuadroCPP,
                          p.texto + kQuebraCP + QStringLiteral("Valor Recebido + Vencido + a Vencer: ") +
                              FormatarValor(soma) + kQuebraCP + QStringLiteral("Valor Emitido Líquido: ") +
                              FormatarValor(emitido),
                          identificador);
        }
    }
}
