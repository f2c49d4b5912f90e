/*
 * Runs the copy of the previous monthly period's closing balances over the opening balances of the
 * period whose ID the constructor receives. The first showing asks TCopiaSaldoAnteriorMensal for
 * the previous period and for a notice; a notice that is not empty appears in red and disables the
 * copy button. Pressing that button copies synchronously and closes the dialog only on success.
 * The header height is worked out again on the first showing and on each resize, because the
 * wrapped text grows as the window narrows.
 */
#include "monthly/ui/balance/copia_saldo_anterior_mensal_view.h"

#include "framework/system/kv_user_interface.h"
#include "framework/system/kv_windows.h"
#include "framework/ui/kv_widgets.h"
#include "monthly/balance/copia_saldo_anterior_mensal.h"

#include <QApplication>
#include <QLayout>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

using namespace Qt::StringLiterals;

TCopiaSaldoAnteriorMensalView::TCopiaSaldoAnteriorMensalView(const QString &CompetenciaMensalID, QWidget *parent)
    : TKVfrmDialogWH(parent), m_id(CompetenciaMensalID)
{
    KVWidgets::Identify(this, u"TCopiaSaldoAnteriorMensalView"_s, u"Copiar Saldo Anterior"_s, {640, 250});
    auto *area = new QVBoxLayout(ClientArea());
    auto *form = new QFormLayout;
    m_edtCompetenciaAnterior = KVWidgets::Named(new QLineEdit(ClientArea()), u"edtCompetenciaAnterior"_s);
    m_edtCompetenciaAnterior->setReadOnly(true);
    m_edtCompetenciaAnterior->setMaximumWidth(100);
    form->addRow(u"Competência Anterior"_s, m_edtCompetenciaAnterior);
    area->addLayout(form);
    m_lblFeedback = KVWidgets::Named(new QLabel(ClientArea()), u"lblFeedback"_s);
    m_lblFeedback->setStyleSheet(u"color: red"_s);
    m_lblFeedback->hide();
    m_lblCopiando = KVWidgets::Named(new QLabel(u"Copiando Saldo. Aguarde...."_s, ClientArea()), u"lblCopiando"_s);
    QFont f = m_lblCopiando->font();
    f.setBold(true);
    m_lblCopiando->setFont(f);
    m_lblCopiando->hide();
    area->addWidget(m_lblFeedback);
    area->addWidget(m_lblCopiando);
    area->addStretch(1);
    m_btnOK->setText(u"Copiar"_s);
}

void TCopiaSaldoAnteriorMensalView::showEvent(QShowEvent *event)
{
    // A dialog can be shown more than once, so m_shown keeps the header text and the lookup of the
    // previous period to the first time.
    if (!m_shown) {
        m_shown = true;
        SetTextHeader(u"Esta rotina irá copiar os saldos finais das contas da Competência Anterior para os saldos "
                      "iniciais das contas da Competência Corrente.<br><br>"
                      "<b>Atenção:</b>Os valores dos Saldos Iniciais serão substituídos permanentemente."_s);
        ajustarCabecalho();
        const TCopiaSaldoAnteriorMensal copia(m_id);
        m_edtCompetenciaAnterior->setText(copia.CompetenciaAnterior());
        const QString aviso = copia.Aviso();
        if (!aviso.isEmpty()) {
            m_lblFeedback->setText(aviso);
            m_lblFeedback->show();
            m_btnOK->setEnabled(false);
        }
    }
    TKVfrmDialogWH::showEvent(event);
}

void TCopiaSaldoAnteriorMensalView::resizeEvent(QResizeEvent *event)
{
    // Qt has already applied the new size when this event arrives, so width() in ajustarCabecalho
    // is the new width.
    TKVfrmDialogWH::resizeEvent(event);
    ajustarCabecalho();
}

void TCopiaSaldoAnteriorMensalView::ajustarCabecalho()
{
    // The text's width follows from the window's: the label may not be laid out yet.
    const QLayout *cabecalho = m_pHeader->layout();
    const QMargins margens = cabecalho->contentsMargins();
    // What is left for the text beside the image. For example, a 640 wide window with side margins
    // of 10, a spacing of 6 and a 48 wide image leaves 640 - 20 - 6 - 48 = 566.
    const int largura = width() - margens.left() - margens.right() - cabecalho->spacing() - m_pImage->width();
    // 70 is the lower limit: with top and bottom margins of 10, a text 40 high needs 60 and gets
    // 70, while one 90 high gets 110.
    SetHeaderHeight(std::max(70, m_hTMLabel->heightForWidth(largura) + margens.top() + margens.bottom()));
}

void TCopiaSaldoAnteriorMensalView::btnOKClick()
{
    // Disabled before processEvents below, so that a second click handled there cannot start
    // another copy.
    m_btnOK->setEnabled(false);
    m_lblCopiando->show();
    // Copiar blocks the event loop; without this call the waiting label would not be painted until
    // the copy had ended.
    QApplication::processEvents();
    try {
        TCopiaSaldoAnteriorMensal(m_id).Copiar();
    } catch (const std::exception &e) {
        m_lblCopiando->hide();
        m_btnOK->setEnabled(true);
        KVWindows::MessageBox(u"Erro ao Copiar os Saldos Anteriores "_s + u"\r\n"_s + QString::fromUtf8(e.what()),
                              u"Erro"_s,
                              KVMsg::IconStop);
        // Leaving here skips the base handler, so the dialog stays open with its button enabled
        // for another try.
        return;
    }
    KVWindows::MessageBox(
        u"Os Saldos Anteriores foram copiados com sucesso."_s, u"Concluído"_s, KVMsg::IconInformation);
    m_lblCopiando->hide();
    m_btnOK->setEnabled(true);
    TKVfrmDialogWH::btnOKClick();
}
