/*
 * Prints the considerations to pass on from a table calculated by TCPRepassar instead of a query
 * of its own. The constructor prepares the memory table, lets the service load and total it, and
 * copies the result to m_linhas and the month names to report variables. The layout reads only
 * those copies.
 */
#include "reports/premiums/rpt_cp_repassar.h"

#include "financial/premiums/cp_repassar.h"
#include "framework/system/kv_system_strings.h"
#include "reports/base/rpt_table.h"

using namespace Qt::StringLiterals;

TrptCPRepassar::TrptCPRepassar()
{
    LerOperadoraTrimestre();
    SetTitulo(u"Segregação do Montante de Contraprestações a Repassar"_s);
    TCPRepassar::CriarCampos(m_tbTemp);
    m_tbTemp.Open();
    // Dataset must be set before CarregarTabela, and TotalizarGrid follows once the rows exist.
    TCPRepassar servico(m_id_Operadora, m_id_Trimestre);
    servico.Dataset = &m_tbTemp;
    servico.CarregarTabela();
    servico.TotalizarGrid();
    for (m_tbTemp.First(); !m_tbTemp.Eof(); m_tbTemp.Next())
        m_linhas.push_back({m_tbTemp.FieldByName(u"Descricao"_s),
                            m_tbTemp.FieldByName(u"VALORMES1"_s),
                            m_tbTemp.FieldByName(u"VALORMES2"_s),
                            m_tbTemp.FieldByName(u"VALORMES3"_s)});
    const QStringList meses = servico.Meses();
    // Numbered from 1: meses[0] becomes varAnoMes1, which heads the column holding VALORMES1. The
    // layout reads exactly three of these variables.
    for (int i = 0; i < meses.size(); ++i)
        frxReport.SetVariable(u"varAnoMes%1"_s.arg(i + 1), KVString::FormatMask(meses[i], TFormatMask::fmTrimestre));

    frxReport.SetLayout([this](const TRptReport &report, TKVReportDocument &document) {
        TKVReportTable tabela;
        tabela.Columns.push_back(TKVReportColumn::Text(u"Descrição"_s, 4, true));
        for (int i = 0; i < 3; ++i)
            tabela.Columns.push_back(TKVReportColumn::Number(report.Text(u"varAnoMes%1"_s.arg(i + 1)), 1.5));
        for (const QVariantList &linha : m_linhas)
            tabela.AddRow(linha, TCPRepassar::LinhaTotal(linha.value(0).toString()));
        document.AddPart().Items.push_back(std::move(tabela));
    });
    DataModuleCreate();
}
