/*
 * Shared pieces for the reports on guarantee assets. The small functions format one heading, field
 * or block; Imoveis and Investimentos use them to compose a whole part, going through the rows and
 * closing with Total. Real-estate blocks are supplied by the caller through a callback, while the
 * investment blocks are built here with a switch for the 2016 fields.
 */
#include "reports/guarantee/rpt_ativo_campos.h"

#include "framework/system/kv_system_strings.h"
#include "framework/system/kv_system_types.h"
#include "reports/registration/rpt_cadastro_campos.h"

using namespace Qt::StringLiterals;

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
    // Trimming serves the test alone; the code itself is printed as received. "12" and "Terreno"
    // give "12 - Terreno", and a description without a code is not shown.
    return codigo.trimmed().isEmpty() ? QString() : codigo + QStringLiteral(" - ") + descricao;
}

QString SimNao(const QString &valor)
{
    // The comparison is exact, so a lower-case "s" or an empty flag prints "Não".
    return valor == QLatin1String("S") ? QStringLiteral("Sim") : QStringLiteral("Não");
}

QString CNPJ(const QString &digitos)
{
    // Blank input returns early so that the mask is not applied to nothing.
    return digitos.trimmed().isEmpty() ? QString() : KVString::FormatMask(digitos, TFormatMask::fmCNPJ);
}

TKVReportFields Total(const TRptDataSet &data, const QString &coluna)
{
    TKVCurrency total;
    for (int row = 0; row < data.RecordCount(); ++row) {
        TKVCurrency valor;
        // Values that do not convert, such as a null that ToCurrency refuses, are left out of the
        // sum. Without rows the total is zero.
        if (KVReportFormat::ToCurrency(data.Value(row, coluna), valor))
            total += valor;
    }
    TKVReportFields t;
    t.PerLine = 1;
    t.LabelShare = 0.75;
    t.Fields.push_back(TKVReportField::Amount(QStringLiteral("Total Valor Contábil:"), total.ToDecimalText(2)));
    return t;
}

void Imoveis(TKVReportDocument &document,
             const QString &titulo,
             const TRptDataSet &imoveis,
             const std::function<void(TKVReportPart &parte, int row)> &blocos)
{
    TKVReportPart &parte = document.AddPart(titulo);
    for (int row = 0; row < imoveis.RecordCount(); ++row) {
        parte.Items.push_back(Titulo(u"Dados do Imóvel"_s));
        // The callback receives the part and the row so that its blocks land directly under the
        // heading just added.
        blocos(parte, row);
    }
    // Added outside the loop, so a data set without rows still yields the titled part and its
    // total.
    parte.Items.push_back(Total(imoveis, u"valor_contabil"_s));
}

void Investimentos(
    TKVReportDocument &document, const QString &titulo, bool novaPagina, const TRptDataSet &inv, bool layout2016)
{
    TKVReportPart &parte = document.AddPart(titulo, novaPagina ? TKVReportNewPage::Always : TKVReportNewPage::Never);
    for (int row = 0; row < inv.RecordCount(); ++row) {
        const auto campo = [&](const char *field) { return RptCadastro::Texto(inv, row, QLatin1String(field)); };
        TKVReportFields bloco = Bloco({{u"Código Ativo:"_s, campo("codigo_ativo")},
                                       TKVReportField::Date(u"Data Emissão:"_s, inv.Value(row, u"data_emissao"_s))});
        // Custody goes in here, third, because the order of the fields is the order on the page.
        // At two a line it shares a line with "Data Vencimento:" and shifts the later pairs: 8
        // fields become 11 once the issuer's two are added below.
        if (layout2016)
            bloco.Fields.push_back({u"Custódia:"_s, campo("id_tipo_custodia")});
        for (TKVReportField f : {
                 TKVReportField::Date(u"Data Vencimento:"_s, inv.Value(row, u"data_vencimento"_s)),
                 TKVReportField{u"Tipo Outro:"_s, campo("tipo")},
                 TKVReportField{u"Tipo do Bem:"_s,
                                CodigoDescricao(campo("id_tipo_bem_investimento"), campo("descricao"))},
                 TKVReportField::Amount(u"Quantidade:"_s, inv.Value(row, u"quantidade"_s), 0),
                 TKVReportField::Amount(u"Preço Unitário:"_s, inv.Value(row, u"preco_unitario"_s)),
                 TKVReportField::Amount(u"Valor Contábil:"_s, inv.Value(row, u"valor_contabil"_s)),
             })
            bloco.Fields.push_back(f);
        if (layout2016) {
            bloco.Fields.push_back({u"Emissor:"_s, campo("emissor")});
            bloco.Fields.push_back({u"CNPJ Emissor:"_s, CNPJ(campo("cnpjemissor"))});
        }
        parte.Items.push_back(bloco);
    }
    parte.Items.push_back(Total(inv, u"valor_contabil"_s));
}

} // namespace RptAtivo
