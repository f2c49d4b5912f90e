/*
 * Shows the lines an import has read in a grid, with the errors and the original text of the
 * current row beneath it. The caller's lines are read through a reference and are not changed
 * here; what varies is m_listadas, which maps each grid row to an index in those lines. preencher
 * rebuilds the grid and that map together whenever the filter changes, and mostrarAtual and
 * Relatorio both find their lines through it. The error count and the state of the confirm button
 * are not worked out from the lines: the caller sets them before running the window.
 */
#include "financial/ui/intercambio/frm_importar_intercambio_erro.h"

#include "entities/model/entities_services.h"
#include "framework/system/kv_service_registry.h"
#include "framework/system/kv_system_strings.h"
#include "framework/ui/kv_widgets.h"
#include "reports/base/cabecalho_relatorio.h"
#include "reports/base/rpt_report.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QStyle>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

// Builds the controls first and fills them last, because preencher and SetQtdErros write straight
// to the grid, the memo and the labels created above them.
TFrmImportarIntercambioErro::TFrmImportarIntercambioErro(const TIntercambioLinhasImportadas &linhas, QWidget *parent)
    : TKVfrmForm(parent), m_linhas(linhas)
{
    setObjectName(u"TFrmImportarIntercambioErro"_s);
    setWindowTitle(u"Importar Intercâmbio"_s);
    auto *raiz = new QVBoxLayout(this);
    CriarFiltro(this, raiz, m_rdgErros, m_rdgTodos);

    m_cxGrid = KVWidgets::Named(new QTableView(this), u"cxGrid"_s);
    m_modelo = new QStandardItemModel(this);
    m_cxGrid->setModel(m_modelo);
    ConfigurarGrade(m_cxGrid, false, 0, [this] { mostrarAtual(); });
    m_cxGrid->horizontalHeader()->setStretchLastSection(true);
    raiz->addWidget(m_cxGrid, 1);

    auto *totais = new QHBoxLayout;
    m_lblTotalReceber = KVWidgets::Named(new QLabel(this), u"lblTotalReceber"_s);
    m_lblTotalPagar = KVWidgets::Named(new QLabel(this), u"lblTotalPagar"_s);
    m_lblTotalErros = KVWidgets::Named(new QLabel(this), u"lblTotalErros"_s);
    totais->addWidget(m_lblTotalReceber);
    totais->addWidget(m_lblTotalPagar);
    totais->addStretch(1);
    totais->addWidget(m_lblTotalErros);
    raiz->addLayout(totais);

    m_mmErro = CriarMemoErro(this, raiz, u"mmErro"_s);
    raiz->addWidget(new QLabel(u"Linha original no arquivo:"_s, this));
    m_edtLinhaArquivo = KVWidgets::Named(new QLineEdit(this), u"edtLinhaArquivo"_s);
    m_edtLinhaArquivo->setReadOnly(true);
    raiz->addWidget(m_edtLinhaArquivo);

    CriarBotoes(this, raiz, m_btnImprimir, m_btnConcluir, m_btnCancelar);
    resize(860, 560);

    // The arrows move inside the grid, not between the window's controls.
    SetKeyArrow(false);
    // The preview service is looked up when a report is shown, so building the window does not
    // depend on it.
    ShowReport = [](const TKVReportDocument &documento) {
        KVServiceRegistry::Get(EntitiesServices::ReportPreview)(documento, QString());
    };
    // toggled fires both when the button is checked and when it is unchecked, so this one
    // connection refills the grid in either direction.
    connect(m_rdgErros, &QRadioButton::toggled, this, &TFrmImportarIntercambioErro::preencher);
    connect(m_btnConcluir, &QPushButton::clicked, this, [this] { done(KVModalResult::mrOk); });
    connect(m_btnCancelar, &QPushButton::clicked, this, [this] { done(KVModalResult::mrCancel); });
    // Relatorio is handed over as a callable, so the report is made from the rows listed when it
    // runs, not from those listed when the window was built.
    connect(m_btnImprimir, &QPushButton::clicked, this, [this] { ImprimirErros([this] { return Relatorio(); }); });

    // The totals cover the whole file, lines in error included, and do not follow the filter. Two
    // AR lines of 100 and 50 and one AP line of 30 give 150 to receive and 30 to pay; a line of
    // another type enters neither sum.
    TKVCurrency receber, pagar;
    for (const TIntercambioLinhaImportada &l : m_linhas) {
        if (l.Tipo == u"AR"_s)
            receber += l.Saldo;
        else if (l.Tipo == u"AP"_s)
            pagar += l.Saldo;
    }
    m_lblTotalReceber->setText(u"Total a Receber: "_s + receber.ToString(2));
    m_lblTotalPagar->setText(u"Total a Pagar: "_s + pagar.ToString(2));
    // Zero is a starting value until the caller passes its own count.
    SetQtdErros(0);
    preencher();
}

// Keeps the number and its label in step; the grid is not touched.
void TFrmImportarIntercambioErro::SetQtdErros(int quantidade)
{
    m_qtdErros = quantidade;
    m_lblTotalErros->setText(u"Total de Erros: "_s + KVReportFormat::FormatInteger(quantidade));
}

// setChecked emits nothing when the button is already in that state, so the grid is refilled
// explicitly. When the state does change, the signal may have filled it already, and the second
// pass gives the same rows.
void TFrmImportarIntercambioErro::SetSomenteErros(bool somenteErros)
{
    (somenteErros ? m_rdgErros : m_rdgTodos)->setChecked(true);
    preencher();
}

void TFrmImportarIntercambioErro::SetConcluirHabilitado(bool habilitado) { m_btnConcluir->setEnabled(habilitado); }

// Rebuilds the grid from m_linhas under the current filter. The model and m_listadas must be
// emptied and filled together, or a row would show the errors of another line.
void TFrmImportarIntercambioErro::preencher()
{
    // clear() drops the column headers along with the rows, which is why the labels are set again
    // on each fill.
    m_modelo->clear();
    m_listadas.clear();
    m_modelo->setHorizontalHeaderLabels(
        {u"Status"_s, u"#Linha"_s, u"Registro ANS"_s, u"CNPJ"_s, u"Nome"_s, u"Saldo"_s, u"Tipo"_s});
    const QIcon ok = QApplication::style()->standardIcon(QStyle::SP_DialogApplyButton);
    const QIcon erro = QApplication::style()->standardIcon(QStyle::SP_MessageBoxCritical);
    for (int i = 0; i < int(m_linhas.size()); ++i) {
        const TIntercambioLinhaImportada &l = m_linhas[size_t(i)];
        // Status 1 marks a line in error. Any other value gets the OK icon and is left out when
        // the error filter is on.
        if (m_rdgErros->isChecked() && l.Status != 1)
            continue;
        m_listadas << i;
        auto *status = new QStandardItem(l.Status == 1 ? erro : ok, QString());
        auto *saldo = new QStandardItem(l.Saldo.ToString(2));
        saldo->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // Reduced to digits before masking, so a CNPJ that came with or without punctuation looks
        // the same; one without digits is shown as an empty cell.
        const QString cnpj = KVString::RetornaNumerico(l.cnpj);
        m_modelo->appendRow(
            {status,
             new QStandardItem(KVReportFormat::FormatInteger(l.Linha)),
             new QStandardItem(l.Id_operadora),
             new QStandardItem(cnpj.isEmpty() ? QString() : KVString::FormatMask(cnpj, TFormatMask::fmCNPJ)),
             new QStandardItem(l.Nome),
             saldo,
             new QStandardItem(l.Tipo)});
    }
    m_cxGrid->resizeColumnsToContents();
    if (m_modelo->rowCount() > 0)
        SetCurrentRow(0);
    // Needed for an empty list too: no row is selected then, and the memo and the line text must
    // lose what the previous filter left there.
    mostrarAtual();
}

// Fills the memo and the line text from the current row. With no current row the index gives -1,
// and both are cleared.
void TFrmImportarIntercambioErro::mostrarAtual()
{
    const int row = m_cxGrid->currentIndex().row();
    if (row < 0 || row >= m_listadas.size()) {
        m_mmErro->clear();
        m_edtLinhaArquivo->clear();
        return;
    }
    const TIntercambioLinhaImportada &l = m_linhas[size_t(m_listadas[row])];
    m_mmErro->setPlainText(l.Erro.join(u'\n'));
    m_edtLinhaArquivo->setText(l.Linha_Arquivo);
}

// Prints what the grid lists, in the same order, so the filter also decides the content of the
// report. The errors of one line share a cell, one below the other.
TKVReportDocument TFrmImportarIntercambioErro::Relatorio() const
{
    TRptReport relatorio(
        u"frxReport"_s,
        QPageLayout::Portrait,
        TRptHeaderLayout::Base,
        [this](const TRptReport &, TKVReportDocument &documento) {
            TKVReportTable tabela;
            tabela.Columns = {TKVReportColumn::Text(u"Linha"_s, 0.7),
                              TKVReportColumn::Text(u"Cod. ANS"_s, 1),
                              TKVReportColumn::Text(u"Nome"_s, 3, true),
                              TKVReportColumn::Number(u"Saldo"_s, 1.4),
                              TKVReportColumn::Text(u"Erro"_s, 4, true)};
            for (int i : m_listadas) {
                const TIntercambioLinhaImportada &l = m_linhas[size_t(i)];
                tabela.AddRow(
                    {QString::number(l.Linha), l.Id_operadora, l.Nome, l.Saldo.ToDecimalText(2), l.Erro.join(u'\n')});
            }
            documento.AddPart().Items.push_back(std::move(tabela));
        });
    TCabecalhoRelatorio().Preencher(relatorio, u"RELATÓRIO IMPORTAÇÃO INTERCÂMBIO"_s);
    return relatorio.Document();
}
