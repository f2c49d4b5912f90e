/*
 * Builds a window with an explanatory note above two tabs, one for each parcel. The constructor
 * creates only the note and the empty tab pages; FirstShow then creates the two forms and places
 * each in its page, so merely constructing the window does not construct them.
 */
#include "financial/ui/crc/frm_apuracao_capital_crc.h"

#include "financial/ui/crc/frm_creditos_debitos_crc_list.h"
#include "financial/ui/crc/frm_fundos_investimentos_crc.h"
#include "framework/ui/kv_res.h"
#include "framework/ui/kv_widgets.h"
#include "framework/ui/kv_windows_widgets.h"
#include "framework/system/diops_view_names.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

TFrmApuracaoCapitalCRC::TFrmApuracaoCapitalCRC(QWidget *parent) : TKVfrmForm(parent)
{
    KVWidgets::Identify(this, DiopsViews::TFrmApuracaoCapitalCRC, u"Apuração Capital CRC"_s, {980, 620});
    auto *root = new QVBoxLayout(this);
    auto *cabecalho = new QHBoxLayout;
    // The icon is optional: without the image no label is added and the note takes the whole
    // width.
    if (KVRes::HasImage(u"KV_WARNING16"_s)) {
        auto *img = new QLabel(this);
        img->setPixmap(KVRes::LoadIcon(u"KV_WARNING16"_s).pixmap(16, 16));
        cabecalho->addWidget(img, 0, Qt::AlignTop);
    }
    auto *nota = new QLabel(
        u"Este quadro é de preenchimento obrigatório somente para operadoras que optaram pela antecipação do Capital "
        "Baseado em Risco até 2022, e obrigatório para todas as operadoras a partir de 2023, conforme previsto na RN "
        "nº "
        "451, de 2020."_s,
        this);
    nota->setObjectName(u"lblNota"_s);
    // The note is one long sentence; without wrapping it would force the window to a very large
    // minimum width.
    nota->setWordWrap(true);
    cabecalho->addWidget(nota, 1);
    root->addLayout(cabecalho);
    m_pgcParcelas = KVWidgets::Named(new QTabWidget(this), u"pgcParcelas"_s);
    m_tbsOperadoras = KVWidgets::Named(new QWidget(m_pgcParcelas), u"tbsOperadoras"_s);
    m_tbsFundos = KVWidgets::Named(new QWidget(m_pgcParcelas), u"tbsFundos"_s);
    m_pgcParcelas->addTab(m_tbsOperadoras, u"Operadoras (Parcela 1)"_s);
    m_pgcParcelas->addTab(m_tbsFundos, u"Fundos (Parcela 2)"_s);
    root->addWidget(m_pgcParcelas, 1);
}

void TFrmApuracaoCapitalCRC::FirstShow()
{
    // The operators' tab is made current before the forms are placed, so the window opens on
    // parcel 1.
    m_pgcParcelas->setCurrentWidget(m_tbsOperadoras);
    // m_frmLista and m_frmFundos are null until this point, so code that uses them has to run
    // after the first show.
    m_frmLista = new TFrmOperadoraCreditosDebitosCRCList;
    KVWindows::ShowFormInPanel(m_frmLista, m_tbsOperadoras, false);
    m_frmFundos = new TFrmFundosInvestimentosCRC;
    KVWindows::ShowFormInPanel(m_frmFundos, m_tbsFundos, false);
}
