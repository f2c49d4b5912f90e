/*
 * Turns the monthly PESL records into a flat list of lines, three months to a group, and prints
 * each group as a table on its own page. The constructor finds the year's table and the months,
 * montarGrupos() fills m_tbTemp, calcularTotais() then writes the group totals into it, and the
 * layout walks the finished list. A "FIM" line ends each group, and both the layout and the totals
 * rely on it as a border.
 */
#include "reports/pesl/rpt_mov_pesl.h"

#include "entities/quadros/quadro_valor.h"
#include "framework/data/kv_data.h"
#include "framework/data/kv_data_mem_table.h"
#include "framework/period/zq_competencia_mensal_base.h"
#include "framework/system/kv_exception.h"
#include "framework/system/kv_system_strings.h"
#include "periods/pesl/mov_pesl_lancamento_entity.h"
#include "periods/pesl/movimentacao_pesl.h"
#include "reports/base/cabecalho_relatorio.h"
#include "reports/base/rpt_table.h"

#include <QSet>

using namespace Qt::StringLiterals;

namespace {

// Tells which line codes set the running sum back to zero. A null code counts as 0, so the "FIM"
// lines restart it too and no sum crosses from one group into another.
bool linhaQueReiniciaTotalMovPESL(const QVariant &codigo)
{
    static const QSet<int> codigos{0, 61, 62, 63, 64, 79, 99};
    return codigos.contains(codigo.isNull() ? 0 : codigo.toInt());
}

} // namespace

TRptMovPESL::TRptMovPESL() : frxReport(AddReport(u"frxReport"_s, QPageLayout::Portrait))
{
    LerOperadoraTrimestre();
    // The year picks the table that montarGrupos() queries, so it, the table name and the months
    // must be set before that call.
    m_ano = m_id_Trimestre.left(4);
    m_nomeTabela = TMovPESLLancamentoDAL::TabelaDoAno(m_ano);
    TMovPESLLancamentoDAL().GetSLAnoMes(m_meses);

    TCabecalhoRelatorio().Preencher(frxReport,
                                    m_ano == u"2016"_s
                                        ? u" Movimentação da Provisão de Eventos / Sinistros a Liquidar "_s
                                        : u" Movimentação de Eventos Indenizáveis"_s);
    // The colour travels as a whole number in a report variable, and the layout turns it back into
    // a QColor.
    frxReport.SetVariable(u"varCorZebrado"_s, static_cast<qint64>(RptTable::CorTotal().rgb()));
    montarGrupos();

    TKVQueryPtr q = KVData::CreateQuery(u"select * from MovPESLValidacao where OperadoraID = :pOperadoraID"_s);
    q->SetParam(u"pOperadoraID"_s, m_id_Operadora);
    q->Open(u"ler a parametrização da movimentação PESL"_s);
    // An operator without a settings record skips this block, so none of these variables is set
    // here.
    if (!q->Eof()) {
        const auto texto = [&](const QString &coluna) { return KVString::Trim(q->FieldByName(coluna).toString()); };
        // Anything but "S", an empty field included, reads as "Não". The fields below have a
        // default too: a modality other than "PRE" gives "Pós", and a coverage other than "AM" or
        // "MH" gives "Odontológica".
        const auto simNao = [&](const QString &coluna) { return texto(coluna) == u"S"_s ? u"Sim"_s : u"Não"_s; };
        frxReport.SetVariable(u"varModalidade"_s, texto(u"Modalidade"_s) == u"PRE"_s ? u"Pré"_s : u"Pós"_s);
        const QString cobertura = texto(u"Cobertura"_s);
        frxReport.SetVariable(u"varCobertura"_s,
                              cobertura == u"AM"_s   ? u"Médico-Hospitalar e Odontológica"_s
                              : cobertura == u"MH"_s ? u"Médico-Hospitalar"_s
                                                     : u"Odontológica"_s);
        frxReport.SetVariable(u"varRessarcimentoSUS"_s, simNao(u"RessarcimentoSUS"_s));
        frxReport.SetVariable(u"varOutrasFormas"_s, simNao(u"OUTRASFORMASPAGAMENTO"_s));
        frxReport.SetVariable(u"varOutrasRecuperacoes"_s, simNao(u"OUTRASRECCOP"_s));
    }
    // Needs the complete list, since it walks it from the end.
    calcularTotais();

    frxReport.SetLayout([this](const TRptReport &report, TKVReportDocument &document) {
        const QColor zebrado = QColor::fromRgb(static_cast<QRgb>(report.Variable(u"varCorZebrado"_s).toLongLong()));
        TKVReportTable *tabela = nullptr;
        bool inicioDoGrupo = true;
        for (const TLinha &l : m_tbTemp) {
            if (inicioDoGrupo) {
                inicioDoGrupo = false;
                TKVReportPart &part = document.AddPart(QString(), TKVReportNewPage::Always);
                TKVReportTable nova;
                // Headings come from the group's first line. It has none when no record matched it
                // and no total passed them on, and then asterisks stand in.
                const bool semCaptions = l.AnoMesCaption[0].isEmpty();
                nova.Columns = {TKVReportColumn::Text(u"Descrição"_s, 5, true)};
                for (int m = 0; m < 3; ++m)
                    nova.Columns.push_back(TKVReportColumn::Number(semCaptions ? u"*****"_s : l.AnoMesCaption[m], 1.3));
                nova.Columns.push_back(TKVReportColumn::Number(u"Total Período"_s, 1.4));
                part.Items.push_back(std::move(nova));
                // Points into the part just added. It stays usable because nothing more is pushed
                // to that part's Items, and it is taken again after the next AddPart.
                tabela = &std::get<TKVReportTable>(part.Items.back());
            }
            if (l.Identificador == u"FIM"_s) {
                inicioDoGrupo = true;
                continue;
            }
            TKVReportRow row;
            TKVCurrency total;
            row.Values = {l.Descricao};
            for (const auto &v : l.Valor) {
                // A month without a value leaves its cell blank, whereas the period total always
                // prints, as zero if all three are missing.
                row.Values.push_back(v ? QVariant(v->ToDecimalText(2)) : QVariant());
                if (v)
                    total += *v;
            }
            row.Values.push_back(total.ToDecimalText(2));
            if (l.Identificador.contains(u"TOTALGRUPO"_s))
                row.Shade = zebrado;
            tabela->Rows.push_back(std::move(row));
        }
        TKVReportText titulo;
        titulo.Text = u"Parametrização de Validação"_s;
        titulo.Bold = true;
        TKVReportFields campos;
        campos.PerLine = 1;
        campos.Fields = {{u"Modalidade:"_s, report.Text(u"varModalidade"_s)},
                         {u"Cobertura:"_s, report.Text(u"varCobertura"_s)},
                         {u"Ressarcimento SUS:"_s, report.Text(u"varRessarcimentoSUS"_s)},
                         {u"Outras Formas de Pagamento:"_s, report.Text(u"varOutrasFormas"_s)},
                         {u"Outras Recuperações+Coparticipação:"_s, report.Text(u"varOutrasRecuperacoes"_s)}};
        document.Summary.push_back(titulo);
        document.Summary.push_back(campos);
    });
}

// Text comparison on year and quarter: "201604" gives the first name, "201701" the second.
QString TRptMovPESL::Prefixo() const
{
    return m_id_Trimestre < u"201701"_s ? u"Mov_Prov_Eventos_Sinistros_Liquidar"_s : u"Mov_Eventos_Indenizaveis"_s;
}

void TRptMovPESL::montarGrupos()
{
    TMovimentacaoPESL movimentacao(m_id_Trimestre);
    TKVMemTable linhas;
    TMovimentacaoPESL::CriarCamposDosMeses(linhas, 0);
    movimentacao.SetDataSet(&linhas);
    // The table name is joined into the text because SQL cannot bind it as a parameter; month and
    // operator are bound, so the same query is reopened for each month.
    TKVQueryPtr q = KVData::CreateQuery(u"select Valor, identificador, AnoMes from "_s + m_nomeTabela +
                                        u" where AnoMes = :pAnoMes and ID_Operadora = :pID_Operadora"_s);
    // Rounds up: 4 months give (4 + 2) / 3 = 2 groups, 3 give 1, and none gives no group at all.
    const int grupos = static_cast<int>((m_meses.size() + 2) / 3);
    for (int g = 1; g <= grupos; ++g) {
        // Marks where this group's lines begin, so that the search below does not touch the same
        // identifiers in earlier groups.
        const size_t inicio = m_tbTemp.size();
        movimentacao.CarregarDescricao();
        for (linhas.First(); !linhas.Eof(); linhas.Next()) {
            TLinha l;
            l.GrupoID = g;
            l.Codigo = linhas.FieldByName(u"Codigo"_s);
            l.Identificador = linhas.FieldByName(u"Identificador"_s).toString();
            l.Descricao = linhas.FieldByName(u"Descricao"_s).toString();
            m_tbTemp.push_back(std::move(l));
        }
        QString captions[3];
        for (int coluna = 0; coluna < 3; ++coluna) {
            // For group 2 the columns read positions 3, 4 and 5. With only 4 months the loop stops
            // after position 3 and the other two columns keep no value.
            const qsizetype posicao = 3 * (g - 1) + coluna;
            if (posicao >= m_meses.size())
                break;
            const QString mes = m_meses[posicao];
            if (coluna == 0) {
                // All three headings are counted back from the group's first month, so an
                // incomplete last group still gets three. They agree with the values only as long
                // as m_meses runs backwards without gaps.
                QString m = mes;
                for (QString &caption : captions) {
                    caption = TZQVigenciaMensalBase::GetAnoENomeMes(m);
                    m = TZQVigenciaMensalBase::GetAnterior(m);
                }
            }
            q->SetParam(u"pAnoMes"_s, mes);
            q->SetParam(u"pID_Operadora"_s, m_id_Operadora);
            q->Open(u"ler a movimentação PESL do mês %1"_s.arg(mes));
            for (; !q->Eof(); q->Next()) {
                const QString identificador = q->FieldValue(1).toString();
                for (size_t i = inicio; i < m_tbTemp.size(); ++i) {
                    TLinha &l = m_tbTemp[i];
                    if (l.Identificador != identificador)
                        continue;
                    const QVariant valor = q->FieldValue(0);
                    l.AnoMes = mes;
                    // A null stays an absent value, not zero. Text that cannot be converted is
                    // reported again with its month and content, which ends the loading.
                    if (!valor.isNull()) {
                        try {
                            l.Valor[coluna] = QuadroValor::FromField(valor);
                        } catch (const EKVError &e) {
                            throw EKVError(u"Erro ao tentar carregar dadosAno/Mês: "_s + mes + u"Valor: "_s +
                                           valor.toString() + u"\r\n\r\n"_s + e.message());
                        }
                    }
                    // Only lines matched by a record receive headings; calcularTotais() passes
                    // them on to the total lines.
                    for (int c = 0; c < 3; ++c)
                        l.AnoMesCaption[c] = captions[c];
                    break;
                }
            }
            q->Close();
        }
        TLinha fim;
        fim.GrupoID = g;
        fim.Identificador = u"FIM"_s;
        m_tbTemp.push_back(std::move(fim));
    }
}

// Totals stand above the lines they add up, so each column is walked from the bottom. With 20 and
// then 10 met on the way up, the "TOTALGRUPO" line above them gets 30 and the sum starts again. A
// value read from the table for a total line is overwritten.
void TRptMovPESL::calcularTotais()
{
    for (int coluna = 0; coluna < 3; ++coluna) {
        TKVCurrency soma;
        const QString *captions = nullptr;
        for (auto l = m_tbTemp.rbegin(); l != m_tbTemp.rend(); ++l) {
            // Tested before the identifier, so a line with one of these codes is never filled as a
            // total, and its own value is not added.
            if (linhaQueReiniciaTotalMovPESL(l->Codigo)) {
                soma = TKVCurrency();
            } else if (l->Identificador.contains(u"TOTALGRUPO"_s)) {
                l->Valor[coluna] = soma;
                if (captions)
                    for (int c = 0; c < 3; ++c)
                        l->AnoMesCaption[c] = captions[c];
                soma = TKVCurrency();
            } else {
                if (l->Valor[coluna])
                    soma += *l->Valor[coluna];
                // A pointer into the list, valid because no line is added or removed during the
                // walk.
                captions = l->AnoMesCaption;
            }
        }
    }
}
