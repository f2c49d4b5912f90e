/*
 * Prints two tables from ComposicaoPFCDA, split by the value of PartFundo: the FCP rows held in
 * qryMain and the FCA rows held in qryAdm. CarregarDados runs the same statement once for each
 * dataset, and blocoPFCDA builds both tables with one set of fields. The flag fca switches the
 * headings and the way the identifier is formatted, so it must agree with the dataset passed in.
 */
#include "reports/pfcda/rpt_composicao_pfcda.h"

#include "financial/pfcda/composicao_pfcda_quadro.h"
#include "framework/system/kv_system_strings.h"
#include "framework/system/kv_system_types.h"
#include "reports/base/rpt_table.h"

using namespace Qt::StringLiterals;

namespace {

// The quarter goes only into the two balance headings; the rows are already limited to it by the
// query.
TKVReportTable blocoPFCDA(const TRptDataSet &data, bool fca, const QString &trimestre)
{
    using namespace RptTable;
    return Build(
        data,
        {Text(fca ? u"Registro ANS \nOperadora Participante"_s : u"CNPJ ou nº Registro\nANS da Administradora"_s,
              u"Identificador"_s,
              1.6),
         Text(u"Denominação do Programa/Fundo"_s, u"ProgramaFundo"_s, 4),
         Amount(ComposicaoPFCDAQuadro::TituloSaldoCredor(fca ? u"FCA"_s : u"FCP"_s, trimestre), u"SaldoCredor"_s, 1.4),
         Amount(
             ComposicaoPFCDAQuadro::TituloSaldoDevedor(fca ? u"FCA"_s : u"FCP"_s, trimestre), u"SaldoDevedor"_s, 1.4)},
        [fca](const TRptDataSet &d, int row, TKVReportRow &linha) {
            // Trimmed first because the length decides the mask below, and padding would hide a
            // six-character register number.
            const QString id = d.Text(row, u"Identificador"_s).trimmed();
            // FCA rows take the ANS register mask whatever their length. FCP rows may hold either
            // kind: six characters get the register mask, while a 14-digit number gets the CNPJ
            // mask.
            linha.Values[0] = fca || id.size() == 6 ? KVString::FormatMask(id, TFormatMask::fmRegistroANS)
                                                    : KVString::FormatMask(id, TFormatMask::fmCNPJ);
        });
}

} // namespace

TRptComposicaoPFCDA::TRptComposicaoPFCDA() : qryAdm(AddDataSet(u"qryAdm"_s))
{
    LerOperadoraTrimestre();
    SetTitulo(u"Composição PFCDA"_s);
    CarregarDados();
    frxReport.SetLayout([this](const TRptReport &, TKVReportDocument &document) {
        document
            .AddPart(u"Participações em Programas ou Fundos de Custeio de Despesa Assistenciais Médico-Hospitalar"_s)
            .Items.push_back(blocoPFCDA(qryMain, false, m_id_Trimestre));
        document
            .AddPart(u"Saldos de Programas ou Fundos para custeio de despesas de Assistências Médico-Hospitalar "
                     "Administrados pela Operadora"_s)
            .Items.push_back(blocoPFCDA(qryAdm, true, m_id_Trimestre));
    });
    DataModuleCreate();
}

void TRptComposicaoPFCDA::CarregarDados()
{
    // The parameters are built anew in each pass, so each statement gets exactly one pPartFundo:
    // FCP for qryMain, then FCA for qryAdm.
    for (const auto &[dados, parte] : {std::pair{&qryMain, u"FCP"_s}, std::pair{&qryAdm, u"FCA"_s}}) {
        TRptDataSet::TParams params = ParamsOperadoraTrimestre();
        params.append(qMakePair(u"pPartFundo"_s, QVariant(parte)));
        dados->Open(
            {u"Select * from ComposicaoPFCDA where id_operadora = :pID_operadora and ID_trimestre = :pID_trimestre"_s,
             u"and PartFundo = :pPartFundo order by Identificador"_s},
            params,
            u"ler a composição da PFCDA"_s);
    }
}
