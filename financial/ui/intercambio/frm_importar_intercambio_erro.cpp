#include "financial/ui/intercambio/frm_importar_intercambio_erro.h"

#include "entities/model/entities_services.h"
#include "framework/system/kv_service_registry.h"
#include "framework/system/kv_system_strings.h"
#include "reports/base/cabecalho_relatorio.h"
#include "reports/base/rpt_report.h"

#include <QApplication>
#include <QGroupBox>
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

TFrmImportarIntercambioErro::TFrmImportarIntercambioErro(const TIntercambioLinhasImportadas &linhas, QWidget *parent)
    : TKVfrmForm(parent), m_linhas(linhas)
{
    setObjectName(u"TFrmImportarIntercambioErro"_s);
    setWindowTitle(u"Importar Intercâmbio"_s);
    auto *raiz = new QVBoxLayout(this);
    auto *filtro = new QGroupBox(u" Filtrar "_s, this);
    auto *hf = new QHBoxLayout(filtro);
    rdgErros = new QRadioButton(u"Erros"_s, filtro);
    rdgTodos = new QRadioButton(u"Todos Lançamentos"_s, filtro);
    rdgErros->setObjectName(u"rdgErros"_s);
    rdgTodos->setObjectName(u"rdgTodos"_s);
    rdgTodos->setChecked(true);
    hf->addWidget(rdgErros);
    hf->addWidget(rdgTodos);
    hf->addStretch(1);
    raiz->addWidget(filtro);

    cxGrid = new QTableView(this);
    cxGrid->setObjectName(u"cxGrid"_s);
    cxGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    cxGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    cxGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    cxGrid->verticalHeader()->hide();
    cxGrid->horizontalHeader()->setStretchLastSection(true);
    m_modelo = new QStandardItemModel(this);
    cxGrid->setModel(m_modelo);
    raiz->addWidget(cxGrid, 1);

    auto *totais = new QHBoxLayout;
    lblTotalReceber = new QLabel(this);
    lblTotalPagar = new QLabel(this);
    lblTotalErros = new QLabel(this);
    lblTotalReceber->setObjectName(u"lblTotalReceber"_s);
    lblTotalPagar->setObjectName(u"lblTotalPagar"_s);
    lblTotalErros->setObjectName(u"lblTotalErros"_s);
    totais->addWidget(lblTotalReceber);
    totais->addWidget(lblTotalPagar);
    totais->addStretch(1);
    totais->addWidget(lblTotalErros);
    raiz->addLayout(totais);

    raiz->addWidget(new QLabel(u"Erro(s) identificado(s):"_s, this));
    mmErro = new QPlainTextEdit(this);
    mmErro->setObjectName(u"mmErro"_s);
    mmErro->setReadOnly(true);
    mmErro->setMaximumHeight(80);
    raiz->addWidget(mmErro);
    raiz->addWidget(new QLabel(u"Linha original no arquivo:"_s, this));
    edtLinhaArquivo = new QLineEdit(this);
    edtLinhaArquivo->setObjectName(u"edtLinhaArquivo"_s);
    edtLinhaArquivo->setReadOnly(true);
    raiz->addWidget(edtLinhaArquivo);

    auto *botoes = new QHBoxLayout;
    btnImprimir = new QPushButton(u"Imprimir"_s, this);
    btnConcluir = new QPushButton(u"&Concluir"_s, this);
    btnCancelar = new QPushButton(u"&Cancelar"_s, this);
    btnImprimir->setObjectName(u"btnImprimir"_s);
    btnConcluir->setObjectName(u"btnConcluir"_s);
    btnCancelar->setObjectName(u"btnCancelar"_s);
    botoes->addWidget(btnImprimir);
    botoes->addStretch(1);
    botoes->addWidget(btnConcluir);
    botoes->addWidget(btnCancelar);
    raiz->addLayout(botoes);
    resize(860, 560);

    // The arrows move inside the grid, not between the window's controls.
    SetKeyArrow(false);
    ShowReport = [](const TKVReportDocument &documento) {
        KVServiceRegistry::Get(EntitiesServices::ReportPreview)(documento, QString());
    };
    connect(rdgErros, &QRadioButton::toggled, this, &TFrmImportarIntercambioErro::preencher);
    connect(btnConcluir, &QPushButton::clicked, this, [this] { done(KVModalResult::mrOk); });
    connect(btnCancelar, &QPushButton::clicked, this, [this] { done(KVModalResult::mrCancel); });
    connect(btnImprimir, &QPushButton::clicked, this, [this] {
        // The grid is not redrawn while the preview runs.
        setUpdatesEnabled(false);
        const TKVReportDocument documento = Relatorio();
        ShowReport(documento);
        setUpdatesEnabled(true);
    });
    connect(cxGrid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &TFrmImportarIntercambioErro::mostrarAtual);

    TKVCurrency receber, pagar;
    for (const TIntercambioLinhaImportada &l : m_linhas) {
        if (l.Tipo == u"AR"_s)
            receber += l.Saldo;
        else if (l.Tipo == u"AP"_s)
            pagar += l.Saldo;
    }
    lblTotalReceber->setText(u"Total a Receber: "_s + receber.ToString(2));
    lblTotalPagar->setText(u"Total a Pagar: "_s + pagar.ToString(2));
    SetQtdErros(0);
    preencher();
}

void TFrmImportarIntercambioErro::SetQtdErros(int quantidade)
{
    m_qtdErros = quantidade;
    lblTotalErros->setText(u"Total de Erros: "_s + KVReportFormat::FormatInteger(quantidade));
}

void TFrmImportarIntercambioErro::SetSomenteErros(bool somenteErros)
{
    (somenteErros ? rdgErros : rdgTodos)->setChecked(true);
    preencher();
}

void TFrmImportarIntercambioErro::preencher()
{
    m_modelo->clear();
    m_listadas.clear();
    m_modelo->setHorizontalHeaderLabels(
        {u"Status"_s, u"#Linha"_s, u"Registro ANS"_s, u"CNPJ"_s, u"Nome"_s, u"Saldo"_s, u"Tipo"_s});
    const QIcon ok = QApplication::style()->standardIcon(QStyle::SP_DialogApplyButton);
    const QIcon erro = QApplication::style()->standardIcon(QStyle::SP_MessageBoxCritical);
    for (int i = 0; i < int(m_linhas.size()); ++i) {
        const TIntercambioLinhaImportada &l = m_linhas[size_t(i)];
        if (rdgErros->isChecked() && l.Status != 1)
            continue;
        m_listadas << i;
        auto *status = new QStandardItem(l.Status == 1 ? erro : ok, QString());
        auto *saldo = new QStandardItem(l.Saldo.ToString(2));
        saldo->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        const QString cnpj = KVString::RetornaNumerico(l.cnpj);
        m_modelo->appendRow({status, new QStandardItem(KVReportFormat::FormatInteger(l.Linha)),
                             new QStandardItem(l.Id_operadora),
                             new QStandardItem(cnpj.isEmpty() ? QString() : KVString::FormatMask(cnpj, TFormatMask::fmCNPJ)),
                             new QStandardItem(l.Nome), saldo, new QStandardItem(l.Tipo)});
    }
    cxGrid->resizeColumnsToContents();
    if (m_modelo->rowCount() > 0)
        cxGrid->setCurrentIndex(m_modelo->index(0, 0));
    mostrarAtual();
}

void TFrmImportarIntercambioErro::mostrarAtual()
{
    const int row = cxGrid->currentIndex().row();
    if (row < 0 || row >= m_listadas.size()) {
        mmErro->clear();
        edtLinhaArquivo->clear();
        return;
    }
    const TIntercambioLinhaImportada &l = m_linhas[size_t(m_listadas[row])];
    mmErro->setPlainText(l.Erro.join(u'\n'));
    edtLinhaArquivo->setText(l.Linha_Arquivo);
}

TKVReportDocument TFrmImportarIntercambioErro::Relatorio() const
{
    TRptReport relatorio(u"frxReport"_s, QPageLayout::Portrait, TRptHeaderLayout::Base,
                         [this](const TRptReport &, TKVReportDocument &documento) {
                             TKVReportTable tabela;
                             tabela.Columns = {TKVReportColumn::Text(u"Linha"_s, 0.7),
                                               TKVReportColumn::Text(u"Cod. ANS"_s, 1),
                                               TKVReportColumn::Text(u"Nome"_s, 3, true),
                                               TKVReportColumn::Number(u"Saldo"_s, 1.4),
                                               TKVReportColumn::Text(u"Erro"_s, 4, true)};
                             for (int i : m_listadas) {
                                 const TIntercambioLinhaImportada &l = m_linhas[size_t(i)];
                                 tabela.AddRow({QString::number(l.Linha), l.Id_operadora, l.Nome,
                                                l.Saldo.ToDecimalText(2), l.Erro.join(u'\n')});
                             }
                             documento.AddPart().Items.push_back(std::move(tabela));
                         });
    TCabecalhoRelatorio().Preencher(relatorio, u"RELATÓRIO IMPORTAÇÃO INTERCÂMBIO"_s);
    return relatorio.Document();
}
