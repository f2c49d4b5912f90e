// The guarantee-asset checks: the two sections filled and valid by their rules, no
// investment entered twice, and their totals against the trial balance.
#include "validation/financial/valida_financeiro_ativos.h"

#include "entities/quadros/ativo_imobiliario_entity.h"
#include "entities/quadros/ativo_investimento_entity.h"
#include "entities/quadros/quadro_valor.h"
#include "financial/guarantee/ativo_garantidor_dados.h"
#include "periods/balance/balancete_entity.h"

namespace {

const QString kQuebraAtivos = QStringLiteral("\r\n");
// Separates the fields that share a line in the duplicate message, where kQuebraAtivos starts a
// new line.
const QString kCincoBrancos = QStringLiteral("     ");

// The book value of one of the two asset sections (a fixed table name) of the operator and quarter.
TKVCurrency somaValorContabilDe(const QString &tabela,
                                const QString &operadora,
                                const QString &trimestre,
                                const QString &finalidade)
{
    // The table name is joined into the text because a query parameter can stand for a value but
    // not for a table. For that reason it must come from a fixed literal, as both callers do, and
    // not from data. The operator and the quarter go in as values.
    TKVQueryPtr q = TBalanceteDAL::Consulta(QStringLiteral("select sum(valor_contabil) as total from ") + tabela +
                                                QStringLiteral(" where (id_operadora = :pid_operadora) and "
                                                               "(id_trimestre = :pid_trimestre)"),
                                            operadora,
                                            trimestre);
    q->Open(finalidade);
    // A sum without grouping yields one row even when no asset matches, with a null total, so the
    // field is read without testing Eof first.
    return QuadroValor::FromField(q->FieldByName(QStringLiteral("total")));
}

} // namespace

// Reloads the rows of the section one at a time into a single entity and lets its rules judge
// them. A row that fails gives one finding per alert, all carrying the same row key, unlike the
// investments, whose alerts are joined in one finding.
void TValidaAtivosGarantidores::ValidarAtivoImobiliario()
{
    // Set before the quarter is tested, so the shared context names this section even when the
    // method returns at once.
    m_contexto.NomeQuadro = QStringLiteral("Ativo Imobiliário");
    // The exact complement of the condition of step 2: 201001 to 201104 are left out. The limits
    // are kept in both places, so a change to one must be made in the other, or the step would be
    // listed as applicable and do nothing.
    if (m_contexto.IdTrimestre >= QLatin1String("201001") && m_contexto.IdTrimestre < QLatin1String("201201"))
        return;
    const QString quadro = QStringLiteral("Ativo Imobiliários");
    TKVQueryPtr q = Consulta(QStringLiteral("select * from ativo_imobiliario where id_operadora = :pid_operadora "
                                            "and id_trimestre = :pid_trimestre order by id_rgi"));
    q->Open(QStringLiteral("ler o quadro Ativo Imobiliário"));
    // Eof straight after opening means there is no row for the operator and quarter. That is a
    // warning, not an error, and there is nothing left to check.
    if (q->Eof()) {
        AdicionarErro(
            QStringLiteral("Aviso"), quadro, QStringLiteral("O Quadro Ativo Imobiliários não foi preenchido."));
        return;
    }
    TAtivo_Imobiliario ativo;
    for (; !q->Eof(); q->Next()) {
        // The entity, and with it the alert list, is reused for the next row. Clearing here keeps
        // the alerts of an earlier row from being reported under this row's key.
        ativo.BLL().GetAlertList().Clear();
        ativo.Model().GetValuesFromDataset(*q);
        if (ativo.BLL().IsValid(ativo.Model(), false))
            continue;
        // Warnings of the rules are errors of the filing here; each names its property.
        const QString chave = AtivoGarantidorDados::ChaveImobiliario(
            q->FieldByName(QStringLiteral("id_rgi")).toString());
        for (const auto &alerta : ativo.BLL().GetAlertList().GetAlertList())
            AdicionarErro(QStringLiteral("Erro"), quadro, alerta->Text, chave);
    }
}

// Makes two independent tests of a row, its own rules and whether the same asset is already
// entered. A row can fail both and then gives two findings under one key.
void TValidaAtivosGarantidores::ValidarAtivoInvestimento()
{
    // Repeats the upper limit of step 3, so a direct call in a later quarter is also harmless to
    // the result table. Here the section name is set after the test, so a skipped quarter leaves
    // the previous name in the context.
    if (m_contexto.IdTrimestre >= QLatin1String("201801"))
        return;
    m_contexto.NomeQuadro = QStringLiteral("Ativo Investimento");
    const QString quadro = QStringLiteral("Ativo Investimentos");
    TKVQueryPtr q = Consulta(QStringLiteral("select * from ativo_investimento where id_operadora = :pid_operadora "
                                            "and id_trimestre = :pid_trimestre order by ativo_investimentoid"));
    q->Open(QStringLiteral("ler o quadro Ativo Investimento"));
    // No return is needed after the warning: the loop below tests Eof before its first pass and
    // does not run.
    if (q->Eof())
        AdicionarErro(QStringLiteral("Aviso"),
                      QStringLiteral("Ativo Invetimentos"),
                      QStringLiteral("Não foi informado o quadro Ativo Investimentos."));
    TAtivo_Investimento ativo;
    for (; !q->Eof(); q->Next()) {
        // A reference to the model inside ativo, not a separate object, so loading the row into m
        // is what gives the rules their values.
        TAtivo_InvestimentoModel &m = ativo.Model();
        ativo.BLL().GetAlertList().Clear();
        m.GetValuesFromDataset(*q);
        const QString custodia = q->FieldByName(QStringLiteral("id_tipo_custodia")).toString();
        const QString codigo = q->FieldByName(QStringLiteral("codigo_ativo")).toString();
        // Built from the row's identifier rather than from custody and asset code, because those
        // two are what a duplicate repeats and could not tell its rows apart.
        const QString chave = AtivoGarantidorDados::ChaveInvestimento(
            q->FieldByName(QStringLiteral("ativo_investimentoid")).toLongLong());
        if (!ativo.BLL().IsValid(m, false))
            AdicionarErro(QStringLiteral("Erro"),
                          quadro,
                          ativo.BLL().GetAlertList().ToStringMessage() + kQuebraAtivos + QStringLiteral("Custódia: ") +
                              custodia + kQuebraAtivos + QStringLiteral("Código Ativo: ") + codigo,
                          chave);
        // Must stay below the finding above, whose text is taken from this list. The duplicate
        // test then starts with an empty list.
        ativo.BLL().GetAlertList().Clear();
        // Runs whether or not the rules passed, so an asset with an invalid field is still
        // compared with the others.
        if (ativo.DAL().JaExiste(m))
            AdicionarErro(
                QStringLiteral("Erro"),
                quadro,
                QStringLiteral(
                    "Já existe um ativo garantidor cadastrado com o mesmo tipo de custódia e código do ativo ") +
                    kQuebraAtivos + QStringLiteral("Custódia: ") + m.AsString(QStringLiteral("id_tipo_custodia")) +
                    kCincoBrancos + QStringLiteral("Código Ativo: ") + m.AsString(QStringLiteral("codigo_ativo")) +
                    kCincoBrancos + QStringLiteral("Tipo Bem: ") +
                    QString::number(m.AsInteger(QStringLiteral("id_tipo_bem_investimento"))) + kCincoBrancos +
                    QStringLiteral("Tipo Outros: ") + m.AsString(QStringLiteral("tipo")),
                chave);
    }
}

// Sums the investment section alone; the real-estate total has its own method because the two are
// compared with different accounts.
TKVCurrency TValidaAtivosGarantidores::GetTotalAtivoInvestimento()
{
    return somaValorContabilDe(QStringLiteral("Ativo_Investimento"),
                               m_contexto.IdOperadora,
                               m_contexto.IdTrimestre,
                               QStringLiteral("somar o valor contábil dos investimentos"));
}

TKVCurrency TValidaAtivosGarantidores::GetTotalAtivoImobiliario()
{
    return somaValorContabilDe(QStringLiteral("Ativo_Imobiliario"),
                               m_contexto.IdOperadora,
                               m_contexto.IdTrimestre,
                               QStringLiteral("somar o valor contábil dos imóveis"));
}

// Compares the ledger with the sections in three stages: whether any asset was entered, whether
// the investments match 1311 plus 1221, and whether real estate in the section has a balance in
// group 133. No stage returns early after a finding, so one run can report all three.
void TValidaAtivosGarantidores::ValidarSaldosAtivosGarantidores()
{
    // Affects the wording of the messages alone. Up to 201504 they say "Ativos Vinculados", from
    // 201601 "Ativos Garantidores".
    const QString nome = m_contexto.IdTrimestre <= QLatin1String("201504") ? QStringLiteral("Ativos Vinculados")
                                                                           : QStringLiteral("Ativos Garantidores");
    // The account is one digit longer before 201301, 13111, and 1311 from then on. The messages
    // below say 1311 in both cases.
    const TKVCurrency g1 = m_contexto.Balancete.SaldoFinal(
        m_contexto.IdTrimestre < QLatin1String("201301") ? QStringLiteral("13111") : QStringLiteral("1311"));
    const TKVCurrency g2 = m_contexto.Balancete.SaldoFinal(QStringLiteral("1221"));
    // Goes on when at least one of the two balances is above zero. With both at zero or below,
    // nothing further is checked, including the real-estate stage, whatever the sections contain.
    if (!(g1 > TKVCurrency()) && !(g2 > TKVCurrency()))
        return;
    // Adds the row counts of both sections in one query. rdb$database is Firebird's one-row system
    // table, so the select gives exactly one row and qtd can be read without an Eof test, even
    // with both sections empty.
    TKVQueryPtr contagem = Consulta(QStringLiteral(
        "select (select count(id_operadora) from ativo_imobiliario where id_operadora = :pid_operadora and "
        "id_trimestre = :pid_trimestre) + (select count(id_operadora) from ativo_investimento where "
        "id_operadora = :pid_operadora and id_trimestre = :pid_trimestre) as qtd from rdb$database"));
    contagem->Open(QStringLiteral("contar os ativos garantidores"));
    if (contagem->FieldByName(QStringLiteral("qtd")).toInt() == 0)
        AdicionarErro(QStringLiteral("Erro"),
                      QStringLiteral("Ativos Vinculados"),
                      QStringLiteral("Existe Saldo de Garantia Financeira na Conta 1221, porém quadros de Ativo "
                                     "Vinculado não foram informados.") +
                          kQuebraAtivos + QStringLiteral("Saldo 1221: ") + FormatarValor(g2));
    // Ledger and section are compared as totals, so the warning cannot tell which asset differs.
    // With 1,000.00 in 1311, 500.00 in 1221 and 1,400.00 in the section, 1,500.00 is set against
    // 1,400.00 and reported. Real estate takes no part in this sum.
    const TKVCurrency investimentos = GetTotalAtivoInvestimento();
    if (!ValoresIguais(g1 + g2, investimentos))
        AdicionarErro(
            QStringLiteral("Aviso"),
            nome + QStringLiteral(" - Investimento"),
            QStringLiteral(
                "O saldo final da conta 1221 + 1311 diverge do saldo de valor contábil informado no quadro ") +
                nome + QStringLiteral(" investimentos") + kQuebraAtivos + QStringLiteral("Saldo final 1311 (") +
                FormatarValor(g1) + QStringLiteral(") + 1221 (") + FormatarValor(g2) + QStringLiteral(") = ") +
                FormatarValor(g1 + g2) + kQuebraAtivos + QStringLiteral("Valor Contábil ") + nome +
                QStringLiteral(": ") + FormatarValor(investimentos));
    // Eight fixed accounts are added and tested as one amount, so it is their sum, not each
    // balance, that has to be zero for the error below.
    const TKVCurrency imoveis = m_contexto.Balancete.SomaSaldoFinal({QStringLiteral("133119012"),
                                                                     QStringLiteral("133119092"),
                                                                     QStringLiteral("133129012"),
                                                                     QStringLiteral("133129092"),
                                                                     QStringLiteral("133119022"),
                                                                     QStringLiteral("133119031"),
                                                                     QStringLiteral("133129022"),
                                                                     QStringLiteral("133129031")});
    // Works in one direction: value in the section with none in the ledger. The opposite case
    // gives no finding here. The ledger is tested first, which spares the query when these
    // accounts have a balance.
    if (imoveis.IsZero() && GetTotalAtivoImobiliario() > TKVCurrency())
        AdicionarErro(
            QStringLiteral("Erro"),
            nome + QStringLiteral(" - Imobilizado"),
            QStringLiteral(
                "Existe saldo no quadro Ativo Imobilizado e não existe Saldo Contábil de Imóveis no grupo 133"));
}
