/*
 * Prints the ceded co-responsibility amounts as one table per group of months, followed by the
 * operator's validation settings. The constructor splits the months into groups and loads each
 * one: template lines first, then stored amounts, then calculated group totals. All groups share
 * one flat list of lines, where a page break flag marks the last line of each, while the month
 * captions are kept in a parallel list with one entry per group. The layout walks both lists
 * together, so groups must be loaded in printing order and before the layout runs.
 */
#include "reports/coresponsibility/rpt_corresponsabilidade_cedida.h"

#include "entities/model/entity_amount.h"
#include "financial/coresponsibility/corresponsabilidade_cedida.h"
#include "financial/coresponsibility/corresponsabilidade_cedida_totais.h"
#include "framework/data/kv_data.h"
#include "framework/data/kv_data_mem_table.h"
#include "framework/period/zq_competencia_mensal_base.h"
#include "framework/system/kv_exception.h"
#include "periods/pesl/mov_pesl_lancamento_entity.h"
#include "periods/pesl/mov_pesl_parametrizacao_model.h"
#include "reports/base/cabecalho_relatorio.h"
#include "reports/base/rpt_table.h"

using namespace Qt::StringLiterals;

namespace {

QString simNaoCedida(bool valor) { return valor ? u"Sim"_s : u"Não"_s; }

} // namespace

TRptCorresponsabilidadeCedida::TRptCorresponsabilidadeCedida()
    : frxReport(AddReport(u"frxReport"_s, QPageLayout::Landscape))
{
    LerOperadoraTrimestre();
    FAno = m_id_Trimestre.left(4);
    TMovPESLLancamentoDAL().GetSLAnoMesCorrespCedida(m_slAnoMes);
    TCabecalhoRelatorio().Preencher(
        frxReport, u"MOVIMENTAÇÃO DE CONTRAPRESTAÇÃO DE CORRESPONSABILIDADE CEDIDA (EVENTOS INDENIZÁVEIS)"_s);
    frxReport.SetVariable(u"varCorZebrado"_s, RptTable::CorTotal());

    const QList<QStringList> grupos = CorrespCedidaTotais::GruposDeMeses(m_slAnoMes);
    for (qsizetype g = 0; g < grupos.size(); ++g)
        carregarGrupo(int(g + 1), grupos[g]);
    carregarParametros();

    frxReport.SetLayout([this](const TRptReport &report, TKVReportDocument &document) {
        // Declared outside the group loop because it carries the position in m_linhas from one
        // table to the next.
        qsizetype inicio = 0;
        for (qsizetype g = 0; g < m_cabecalhos.size(); ++g) {
            TKVReportTable table;
            table.Columns = {TKVReportColumn::Text(u"Descrição"_s, 6, true)};
            for (const QString &mes : m_cabecalhos[g])
                table.Columns.push_back(TKVReportColumn::Number(mes, 1.4));
            table.Columns.push_back(TKVReportColumn::Number(u"Total Período"_s, 1.4));
            for (; inicio < m_linhas.size(); ++inicio) {
                const TLinha &linha = m_linhas[inicio];
                TKVCurrency total;
                QVariantList valores{linha.Descricao};
                // All three slots are written, so a row has five cells: description, three months
                // and total. The caption list of the group therefore needs three months as well. A
                // missing amount prints blank but counts as zero: 10.00, none and 5.00 give 15.00.
                for (const auto &v : linha.Valor) {
                    valores << (v ? QVariant(v->ToDecimalText(2)) : QVariant());
                    total += v.value_or(TKVCurrency());
                }
                // A separator line shows no total at all, rather than a zero.
                valores << (CorrespCedidaTotais::EhSeparador(linha.Identificador) ? QVariant()
                                                                                  : QVariant(total.ToDecimalText(2)));
                table.AddRow(valores, CorrespCedidaTotais::EhTotalGrupo(linha.Identificador));
                if (CorrespCedidaTotais::EhTotalGrupo(linha.Identificador))
                    table.Rows.back().Shade = report.Variable(u"varCorZebrado"_s).value<QColor>();
                if (linha.PageBreak) {
                    // The break skips the loop's own increment. With 20 lines per group, the first
                    // table ends at index 19 and the next must start at 20; without this step it
                    // would start at 19 and stop right there, on the flagged line.
                    ++inicio;
                    break;
                }
            }
            document.AddPart(QString(), TKVReportNewPage::Always).Items.push_back(std::move(table));
        }
        TKVReportFields parametros;
        parametros.PerLine = 1;
        for (const auto &[rotulo, variavel] :
             {std::pair{u"Modalidade:"_s, u"varModalidade"_s},
              std::pair{u"Cobertura:"_s, u"varCobertura"_s},
              std::pair{u"Ressarcimento SUS:"_s, u"varRessarcimentoSUS"_s},
              std::pair{u"Outras Formas de Pagamento:"_s, u"varOutrasFormas"_s},
              std::pair{u"Outras Recuperações+Coparticipação:"_s, u"varOutrasRecuperacoes"_s}})
            parametros.Fields.push_back({rotulo, report.Text(variavel)});
        document.AddPart(u"Parametrização de Validação"_s).Items.push_back(std::move(parametros));
    });
}

void TRptCorresponsabilidadeCedida::carregarGrupo(int GrupoID, const QStringList &Meses)
{
    // Each group gets a fresh copy of the year's template. The fields must exist and the table
    // must be attached to the service before the template is loaded into it.
    TCorresponsabilidadeCedida servico(m_id_Trimestre);
    TKVMemTable modelo;
    servico.CriarCampos(modelo);
    servico.SetDataSet(&modelo);
    servico.CarregarTemplateDoAno();
    // Index of this group's first line; the loops below start here so that earlier groups stay
    // untouched.
    const qsizetype primeira = m_linhas.size();
    for (modelo.First(); !modelo.Eof(); modelo.Next())
        m_linhas.append({GrupoID,
                         modelo.FieldByName(u"Codigo"_s).toInt(),
                         modelo.FieldByName(u"Identificador"_s).toString(),
                         modelo.FieldByName(u"Descricao"_s).toString(),
                         {},
                         false});

    bool algumValor = false;
    TKVQueryPtr q = KVData::CreateQuery(u"select Valor, identificador, AnoMes from "_s + FNomeTabela +
                                        u" where AnoMes = :pAnoMes and ID_Operadora = :pID_operadora"_s);
    // coluna also indexes Valor, which has three slots and no bounds check, so Meses may hold at
    // most three months.
    for (qsizetype coluna = 0; coluna < Meses.size(); ++coluna) {
        q->SetParam(u"pAnoMes"_s, Meses[coluna]);
        q->SetParam(u"pID_operadora"_s, m_id_Operadora);
        q->Open(u"ler a corresponsabilidade cedida do mês %1"_s.arg(Meses[coluna]));
        for (; !q->Eof(); q->Next()) {
            const QString identificador = q->FieldValue(1).toString();
            // There is no early exit, so a stored row fills every line of the group with its
            // identifier. A row that matches no template line is ignored.
            for (qsizetype i = primeira; i < m_linhas.size(); ++i) {
                if (m_linhas[i].Identificador != identificador)
                    continue;
                try {
                    m_linhas[i].Valor[size_t(coluna)] = KVEntityAmount::FromVariant(q->FieldValue(0));
                } catch (const EKVError &e) {
                    // Raised again with the month and the raw value, which the conversion error
                    // alone need not name.
                    throw EKVError(u"Erro ao tentar carregar dadosAno/Mês: %1Valor: %2\n\n%3"_s.arg(
                        Meses[coluna], q->FieldValue(0).toString(), e.message()));
                }
                // Set by any matching row whose amount converts, so a stored zero also counts as a
                // value.
                algumValor = true;
            }
        }
        q->Close();
    }

    QList<CorrespCedidaTotais::TLinha> totais;
    for (qsizetype i = primeira; i < m_linhas.size(); ++i) {
        CorrespCedidaTotais::TLinha t{m_linhas[i].Codigo, m_linhas[i].Identificador, {}};
        for (const auto &v : m_linhas[i].Valor)
            t.Valores << v.value_or(TKVCurrency());
        totais << t;
    }
    CorrespCedidaTotais::Calcular(totais);
    // Only group total lines take the calculated amounts, replacing any stored ones. Just the
    // months in Meses are written, so with two months the third slot stays empty.
    for (qsizetype i = primeira; i < m_linhas.size(); ++i)
        if (CorrespCedidaTotais::EhTotalGrupo(m_linhas[i].Identificador))
            for (qsizetype c = 0; c < Meses.size(); ++c)
                m_linhas[i].Valor[size_t(c)] = totais[i - primeira].Valores[c];
    // Without the test, a group with no lines would flag the previous group's last line, or call
    // last() on an empty list.
    if (m_linhas.size() > primeira)
        m_linhas.last().PageBreak = true;

    QStringList cabecalhos;
    // The captions derive from the first month alone, so Meses must not be empty.
    for (const QString &mes : CorrespCedidaTotais::MesesDoGrupo(Meses.constFirst()))
        cabecalhos << (algumValor ? TZQVigenciaMensalBase::GetAnoENomeMes(mes) : u"****"_s);
    m_cabecalhos << cabecalhos;
}

void TRptCorresponsabilidadeCedida::carregarParametros()
{
    TKVQueryPtr q = KVData::CreateQuery(u"Select * from MovPESLValidacao where OperadoraID = :pOperadoraID"_s);
    q->SetParam(u"pOperadoraID"_s, m_id_Operadora);
    q->Open(u"ler a parametrização de validação"_s);
    // Only the first row is used; with no row, none of the five variables is set here.
    if (q->Eof())
        return;
    auto texto = [&](const QString &campo) { return q->FieldByName(campo).toString().trimmed().toUpper(); };
    // The fallbacks are silent: any modality other than PRE, even an empty one, prints as Pós.
    // Likewise, a coverage other than AM or MH prints as Odontológica, and a flag other than S as
    // Não.
    frxReport.SetVariable(u"varModalidade"_s, texto(u"modalidade"_s) == u"PRE"_s ? u"Pré"_s : u"Pós"_s);
    const QString cobertura = texto(u"COBERTURA"_s);
    frxReport.SetVariable(u"varCobertura"_s,
                          cobertura == u"AM"_s   ? u"Médico-Hospitalar e Odontológica"_s
                          : cobertura == u"MH"_s ? u"Médico-Hospitalar"_s
                                                 : u"Odontológica"_s);
    frxReport.SetVariable(u"varRessarcimentoSUS"_s, simNaoCedida(texto(u"RessarcimentoSUS"_s) == u"S"_s));
    frxReport.SetVariable(u"varOutrasFormas"_s, simNaoCedida(texto(u"OUTRASFORMASPAGAMENTO"_s) == u"S"_s));
    frxReport.SetVariable(u"varOutrasRecuperacoes"_s, simNaoCedida(texto(u"OUTRASRECCOP"_s) == u"S"_s));
}
