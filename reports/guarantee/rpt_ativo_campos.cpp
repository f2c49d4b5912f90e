#include "reports/guarantee/rpt_ativo_campos.h"

#include "framework/system/kv_system_strings.h"
#include "framework/system/kv_system_types.h"

namespace RptAtivo {

TKVReportText Titulo(const QString &texto)
{
    TKVReportText t;
    t.Text = texto;
    t.Bold = true;
    t.Frame = true;
    return t;
}

TKVReportFields Bloco(std::initializer_list<TKVReportField> campos)
{
    TKVReportFields bloco;
    bloco.PerLine = 2;
    bloco.Frame = true;
    for (const TKVReportField &campo : campos)
        bloco.Fields.push_back(campo);
    return bloco;
}

QString CodigoDescricao(const QString &codigo, const QString &descricao)
{
    return codigo.trimmed().isEmpty() ? QString() : codigo + QStringLiteral(" - ") + descricao;
}

QString SimNao(const QString &valor)
{
    return valor == QLatin1String("S") ? QStringLiteral("Sim") : QStringLiteral("Não");
}

QString CNPJ(const QString &digitos)
{
    return digitos.trimmed().isEmpty() ? QString() : KVString::FormatMask(digitos, TFormatMask::fmCNPJ);
}

TKVReportFields Total(const TRptDataSet &data, const QString &coluna)
{
    TKVCurrency total;
    for (int row = 0; row < data.RecordCount(); ++row) {
        TKVCurrency valor;
        if (KVReportFormat::ToCurrency(data.Value(row, coluna), valor))
            total += valor;
    }
    TKVReportFields t;
    t.PerLine = 1;
    t.LabelShare = 0.75;
    t.Fields.push_back(TKVReportField::Amount(QStringLiteral("Total Valor Contábil:"), total.ToDecimalText(2)));
    return t;
}

} // namespace RptAtivo
