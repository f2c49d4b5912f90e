/*
 * Formats registration data as text and assembles it into blocks of labelled fields. The small
 * functions turn one value into its printed form, Bloco gathers fields into one block, and
 * BlocosPorLinha repeats a caller's block function over the rows of a dataset. None of them keeps
 * state between calls.
 */
#include "reports/registration/rpt_cadastro_campos.h"

#include "framework/system/kv_system_strings.h"
#include "framework/system/kv_system_types.h"

#include <QDate>
#include <QDateTime>

namespace RptCadastro {

QString CPF(const QString &digitos) { return KVString::FormatMask(digitos, TFormatMask::fmCPF); }

QString CNPJ(const QString &digitos) { return KVString::FormatMask(digitos, TFormatMask::fmCNPJ); }

QString Texto(const TRptDataSet &data, int row, const QString &field)
{
    const QVariant value = data.Value(row, field);
    if (value.isNull())
        return QString();
    // Dates need their own format, day first: 5 March 2016 gives 05/03/2016. A date with time is
    // cut to its date.
    if (value.metaType().id() == QMetaType::QDate)
        return value.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    if (value.metaType().id() == QMetaType::QDateTime)
        return value.toDateTime().date().toString(QStringLiteral("dd/MM/yyyy"));
    return value.toString();
}

QString Quantidade(const QVariant &value)
{
    // Null and empty values stay blank and never reach the number formatter.
    if (value.isNull() || value.toString().isEmpty())
        return QString();
    return KVReportFormat::FormatValue(TKVReportColumn::Number(QString(), 1, 0), value);
}

QString Valor(const QVariant &value)
{
    if (value.isNull() || value.toString().isEmpty())
        return QString();
    return KVReportFormat::FormatValue(TKVReportColumn::Number(QString(), 1, 2), value);
}

QString CodigoDescricao(const QString &codigo, const QString &descricao)
{
    // Code 3 with "Diretor" gives "3 - Diretor"; the dash is written even when one side is empty.
    return codigo + QStringLiteral(" - ") + descricao;
}

TKVReportFields Bloco(std::initializer_list<TKVReportField> campos, int porLinha)
{
    TKVReportFields bloco;
    bloco.PerLine = porLinha;
    for (const TKVReportField &campo : campos)
        bloco.Fields.push_back(campo);
    return bloco;
}

void BlocosPorLinha(TKVReportDocument &document,
                    const TRptDataSet &data,
                    const std::function<TKVReportFields(const TLinha &campo)> &blocoDe)
{
    // All blocks share this one part, which is added even when the dataset has no rows.
    TKVReportPart &part = document.AddPart();
    for (int row = 0; row < data.RecordCount(); ++row)
        part.Items.push_back(blocoDe(TLinha(data, row)));
}

} // namespace RptCadastro
