/*
 * Recomputes the totals of a coverage row held in memory, sums one column over the current quarter
 * and has the quarter's rows created when there are none. The totals come in two passes: across
 * the suffixes of each care type, then over the care types for each suffix, so the second pass
 * relies on the TT fields the first has written. Which suffixes and care types take part depends
 * on the current quarter, read from the application variables.
 */
#include "entities/quadros/cobert_assist_entity.h"

#include "entities/model/entities_services.h"
#include "entities/model/entity_amount.h"
#include "framework/data/kv_application_vars.h"
#include "framework/data/kv_data.h"
#include "framework/data/kv_windows_application.h"
#include "framework/data/zq_lib.h"
#include "framework/system/kv_system_strings.h"

#include <QRegularExpression>

namespace {

QString currentQuarter() { return TKVApplication::GetInstance()->GetVar(KVAppVars::IdTrimestre).toString(); }

TKVCurrency amount(const TKVMemTable &ds, const QString &field)
{
    return KVEntityAmount::FromVariant(ds.FieldByName(field));
}

bool isAmount(const TKVMemTable &ds, int index)
{
    return ds.FieldDefs().at(static_cast<size_t>(index)).type == TKVDataType::Currency;
}

// Writes an exact amount in the field's own kind (an amount or decimal text).
void setAmount(TKVMemTable &ds, const QString &field, const TKVCurrency &value)
{
    const int index = ds.FieldIndexOrRaise(field);
    if (isAmount(ds, index))
        ds.SetFieldValue(index, value);
    else
        ds.SetFieldValue(index, value.ToDecimalText(2));
}

// Prefixes of field names: each has to match the dataset's names up to the two-letter suffix.
const QStringList &medicalCareTypes()
{
    static const QStringList types = {QStringLiteral("valorConsulta"),
                                      QStringLiteral("valorExame"),
                                      QStringLiteral("valorTerapia"),
                                      QStringLiteral("valorIntern"),
                                      QStringLiteral("valorAtendimento"),
                                      QStringLiteral("valorDespesas")};
    return types;
}

// Kept out of the medical list because it takes part only before 201701, and its total has no EI,
// OU or AC share.
const QString kDental = QStringLiteral("valorOdontologico");

} // namespace

void TCobert_AssistDAL::CalcularTotaisCoberturaAssistencial(TKVMemTable &DataSet)
{
    const QString quarter = currentQuarter();
    // Compared as text: 201704 is at or above 201701 and below 201801.
    const bool before2017 = quarter < QLatin1String("201701");
    const bool from2018 = quarter >= QLatin1String("201801");
    const bool from2019 = quarter >= QLatin1String("201901");

    QStringList careTypes = medicalCareTypes();
    if (before2017)
        careTypes << kDental;
    for (const QString &g : std::as_const(careTypes)) {
        const bool dental = g == kDental;
        TKVCurrency total = amount(DataSet, g + u"RP") + amount(DataSet, g + u"RC") + amount(DataSet, g + u"RE") +
                            amount(DataSet, g + u"IE");
        if (!dental)
            total += amount(DataSet, g + u"EI");
        // The running total is written again after each later addition. For RP 10, RC 20, RE 30,
        // IE 40 and EI 5 a medical type gets 105; from 201701 an OU of 3 makes it 108, and from
        // 201801 an AC of 2 makes it 110.
        setAmount(DataSet, g + u"TT", total);
        if (!before2017) {
            total += amount(DataSet, g + u"OU");
            setAmount(DataSet, g + u"TT", total);
        }
        if (from2018) {
            total += amount(DataSet, g + u"AC");
            setAmount(DataSet, g + u"TT", total);
        }
    }

    // TT is read here as the first loop left it, so the two loops cannot change places.
    QStringList modes = {
        QStringLiteral("RP"), QStringLiteral("RC"), QStringLiteral("RE"), QStringLiteral("IE"), QStringLiteral("TT")};
    if (from2018)
        modes << QStringLiteral("AC");
    if (from2019)
        modes << QStringLiteral("EI") << QStringLiteral("CC");
    for (const QString &m : std::as_const(modes)) {
        TKVCurrency total;
        for (const QString &g : medicalCareTypes())
            total += amount(DataSet, g + m);
        setAmount(DataSet, u"Total" + m, total);
        // Dental joins the totals only in the quarters for which the first loop has computed its
        // TT.
        if (before2017) {
            total += amount(DataSet, kDental + m);
            setAmount(DataSet, u"Total" + m, total);
        }
    }
    CalcularTotaisOutras(DataSet);
}

// Reads six fields and writes TOTALOU whatever the quarter, so it can also be called alone when
// only those amounts changed.
void TCobert_AssistDAL::CalcularTotaisOutras(TKVMemTable &DataSet)
{
    static const char *const fields[] = {
        "VALORDESPESASOU", "VALORATENDIMENTOOU", "VALORINTERNOU", "VALORTERAPIAOU", "VALOREXAMEOU", "VALORCONSULTAOU"};
    TKVCurrency total;
    for (const char *f : fields)
        total += amount(DataSet, QString::fromLatin1(f));
    setAmount(DataSet, QStringLiteral("TOTALOU"), total);
}

void TCobert_AssistDAL::ZerarValores(TKVMemTable &DataSet)
{
    // TotalGeral keeps its value, and amounts held as text are not touched. The other amounts
    // become zero, not null.
    for (int i = 0; i < DataSet.FieldCount(); ++i)
        if (isAmount(DataSet, i) && !KVString::Equals(DataSet.FieldName(i), QStringLiteral("TotalGeral")))
            DataSet.SetFieldValue(i, TKVCurrency());
}

void TCobert_AssistDAL::RepassarCCComNegativo(TKVMemTable &DataSet)
{
    for (int i = 0; i < DataSet.FieldCount(); ++i) {
        if (!isAmount(DataSet, i) || !DataSet.FieldName(i).toUpper().endsWith(QLatin1String("CC")))
            continue;
        const QVariant v = DataSet.FieldValue(i);
        if (v.isNull())
            continue;
        const TKVCurrency value = KVEntityAmount::FromVariant(v);
        // Turns 150 into -150 and leaves -150 alone, so a second run changes nothing. Nulls were
        // skipped above and stay null.
        if (value > TKVCurrency())
            DataSet.SetFieldValue(i, -value);
    }
}

QString TCobert_AssistDAL::GetTipoCoberturaAssistencial(const QString &ContaID)
{
    // The fifth character decides: 41122 gives O, 41121 gives H. The size test comes first because
    // at(4) needs five characters; a shorter account gives H.
    return ContaID.size() >= 5 && ContaID.at(4) == u'2' ? QStringLiteral("O") : QStringLiteral("H");
}

TKVCurrency TCobert_AssistDAL::GetTotalCampo(const QString &nomeCampo)
{
    // The column name goes into the statement's text: only a column of the table is accepted.
    static const QRegularExpression identifier(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    const QString column = nomeCampo.trimmed();
    // The pattern is tested first, so text with inner blanks or punctuation is refused before the
    // table is asked for the column.
    if (!identifier.match(column).hasMatch() || !KVData::ExistField(nullptr, QStringLiteral("Cobert_Assist"), column))
        throw EKVError(QStringLiteral("O campo \"") + nomeCampo +
                       QStringLiteral("\" não existe na tabela Cobert_Assist."));
    TKVQueryPtr q = KVData::CreateQuery();
    q->SQL << QStringLiteral("select sum(") + column + QStringLiteral(") as total from cobert_assist where ")
           << QStringLiteral("id_operadora = :pid_operadora and id_trimestre = :pid_trimestre");
    TZQLib::AtribuiOperadoraTrimestre(*q);
    q->Open(QStringLiteral("somar a coluna ") + column + QStringLiteral(" da cobertura assistencial"));
    if (q->Eof())
        return TKVCurrency();
    // A sum over no rows is one row holding NULL, not an empty result, so that case arrives here.
    return KVEntityAmount::FromVariant(q->FieldByName(QStringLiteral("total")));
}

void TCobert_AssistDAL::CorrigirErro()
{
    TKVApplication *app = TKVApplication::GetInstance();
    const QString operadora = app->GetVar(KVAppVars::IdOperadora).toString();
    const QString trimestre = app->GetVar(KVAppVars::IdTrimestre).toString();
    int rows = 0;
    {
        // The enclosing block ends the query's life before the service below runs.
        TKVQueryPtr q = KVData::CreateQuery(
            QStringLiteral("select count(id_conta) as qtd_registros from cobert_assist where id_operadora = "
                           ":pid_operadora and id_trimestre = :pid_trimestre"));
        TZQLib::AtribuiOperadoraTrimestre(*q);
        q->Open(QStringLiteral("contar as linhas da cobertura assistencial"));
        rows = q->Eof() ? 0 : q->FieldByName(QStringLiteral("qtd_registros")).toInt();
    }
    // Any existing row stops it, so a partly filled quarter is left as it is.
    if (rows > 0)
        return;
    auto create = KVServiceRegistry::Get(EntitiesServices::CriarCoberturaAssistencial);
    create(operadora, trimestre);
}

// Makes no checks of its own: false means the list already held an alert before the call.
bool TCobert_AssistBLL::IsValid(TCobert_AssistModel &model, bool isInserting)
{
    Q_UNUSED(model);
    Q_UNUSED(isInserting);
    return m_alerts.Count() == 0;
}
