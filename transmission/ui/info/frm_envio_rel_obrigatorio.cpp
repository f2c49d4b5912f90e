/*
 * Fills a read-only table of the reports due before the financial filing, one row per report with
 * a mark per quarter, and colours the column of the current quarter. The constructor does all the
 * work: it settles the quarter, asks EnvioRelObrigatorio for the column, rows and height that go
 * with it, and builds the model before the view. The window takes no input beyond closing it and
 * following the link to the documents page.
 */
#include "transmission/ui/info/frm_envio_rel_obrigatorio.h"

#include "entities/model/foltra_lib.h"
#include "framework/data/kv_application_vars.h"
#include "framework/data/kv_windows_application.h"
#include "framework/net/kv_web.h"
#include "framework/system/kv_exception.h"
#include "framework/system/kv_user_interface.h"
#include "transmission/info/envio_rel_obrigatorio.h"

#include <QFont>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

namespace {
// Gives an empty text when there is no application object or the quarter has not been set.
QString trimestreDaAplicacao()
{
    const TKVApplication *app = TKVApplication::GetInstance();
    return app && app->HasVar(KVAppVars::IdTrimestre) ? app->GetVar(KVAppVars::IdTrimestre).toString() : QString();
}
} // namespace

// The legend's sample and the table cells both take their colour from here, so they cannot drift
// apart.
QColor TFrmEnvioRelObrigatorio::CorTrimestreAtual() { return QColor(0xC0, 0xDC, 0xC0); }

TFrmEnvioRelObrigatorio::TFrmEnvioRelObrigatorio(QWidget *parent, const QString &trimestre) : TKVfrmDialogWH(parent)
{
    const QString periodo = trimestre.isEmpty() ? trimestreDaAplicacao() : trimestre;
    setWindowTitle(QStringLiteral("Quais relatórios devo entregar antes do envio ?"));
    SetTextHeader(QStringLiteral("Com base no Trimestre, verifique na tabela abaixo quais os relatórios deverão ser "
                                 "entregues a ANS antes do envio do arquivo XML Financeiro.<br>"));
    // There is nothing to confirm, so the one button left is Cancel relabelled as OK, and pressing
    // it goes through the cancel path.
    m_btnOK->hide();
    m_btnCancel->setText(QStringLiteral("OK"));

    auto *layout = new QVBoxLayout(ClientArea());
    auto *legenda = new QHBoxLayout;
    auto *amostra = new QLabel(ClientArea());
    amostra->setFixedSize(18, 14);
    // Without this a label does not paint its Window colour and the sample would stay blank.
    amostra->setAutoFillBackground(true);
    QPalette p = amostra->palette();
    p.setColor(QPalette::Window, CorTrimestreAtual());
    amostra->setPalette(p);
    amostra->setFrameShape(QFrame::Box);
    legenda->addWidget(amostra);
    legenda->addWidget(new QLabel(QStringLiteral("Trimestre corrente"), ClientArea()));
    legenda->addStretch(1);
    layout->addLayout(legenda);

    m_mtRelatorios = new QStandardItemModel(0, 6, this);
    m_mtRelatorios->setObjectName(QStringLiteral("mtRelatorios"));
    m_mtRelatorios->setHorizontalHeaderLabels({QStringLiteral(" Relatório"),
                                               QStringLiteral("1T"),
                                               QStringLiteral("2T"),
                                               QStringLiteral("3T"),
                                               QStringLiteral("4T"),
                                               QStringLiteral("Observação")});
    // The column is found by comparing header texts, so the labels above must match what
    // ColunaTrimestre returns: "3T" matches header 3 and m_colunaAtual becomes 3. Without a match
    // it stays -1. This has to come before the rows, which read it to choose their background.
    const QString coluna = EnvioRelObrigatorio::ColunaTrimestre(periodo);
    for (int c = 1; c <= 4; ++c)
        if (m_mtRelatorios->horizontalHeaderItem(c)->text() == coluna)
            m_colunaAtual = c;
    QFont negrito = font();
    negrito.setBold(true);
    for (const EnvioRelObrigatorio::TLinha &linha : EnvioRelObrigatorio::Linhas(periodo)) {
        // Items are added from left to right, so the first mark lands in column 1, and the note
        // reaches column 5 only when the row has four marks.
        QList<QStandardItem *> itens{new QStandardItem(linha.Relatorio)};
        for (const QString &marca : linha.Trimestres) {
            auto *item = new QStandardItem(marca);
            item->setTextAlignment(Qt::AlignCenter);
            item->setFont(negrito);
            itens << item;
        }
        itens << new QStandardItem(linha.Observacao);
        for (int c = 0; c < itens.size(); ++c) {
            itens[c]->setEditable(false);
            // c starts at 0, so a current column of -1 colours nothing.
            if (c == m_colunaAtual)
                itens[c]->setBackground(CorTrimestreAtual());
        }
        // The model takes ownership of the items, so they are not deleted here.
        m_mtRelatorios->appendRow(itens);
    }
    m_grdRelatorios = new QTableView(ClientArea());
    m_grdRelatorios->setObjectName(QStringLiteral("grdRelatorios"));
    m_grdRelatorios->setModel(m_mtRelatorios);
    m_grdRelatorios->setWordWrap(true);
    m_grdRelatorios->setSelectionMode(QAbstractItemView::NoSelection);
    m_grdRelatorios->verticalHeader()->hide();
    // Together with ResizeToContents this is a floor: a row is at least 85 pixels high and grows
    // when its wrapped text needs more.
    m_grdRelatorios->verticalHeader()->setMinimumSectionSize(85);
    m_grdRelatorios->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_grdRelatorios->setColumnWidth(0, 210);
    for (int c = 1; c <= 4; ++c)
        m_grdRelatorios->setColumnWidth(c, 38);
    // The note is the last column and takes the width left by the fixed ones.
    m_grdRelatorios->horizontalHeader()->setStretchLastSection(true);
    layout->addWidget(m_grdRelatorios, 1);

    layout->addWidget(
        new QLabel(QStringLiteral("*X - Caso a operadora tenha métodologia própria aprovada"), ClientArea()));
    // The "#" only makes the text clickable; the real address is looked up at the click.
    auto *link = new QLabel(QStringLiteral("<a href=\"#\">DIOPS-Docs - Documentos Obrigatórios Contábeis</a>"),
                            ClientArea());
    layout->addWidget(link);
    connect(link, &QLabel::linkActivated, this, [] {
        // Caught here because an exception must not leave a slot and pass through Qt's event loop.
        try {
            TKVWeb::OpenURL(TFOLTRALib::GetURL(128));
        } catch (const EKVError &e) {
            KVUserInterface::Current().MessageBox(e.message(), QStringLiteral("Erro"), KVMsg::OK | KVMsg::IconWarning);
        }
    });
    // The height depends on the quarter, as the rows do.
    resize(860, EnvioRelObrigatorio::Altura(periodo));
}
