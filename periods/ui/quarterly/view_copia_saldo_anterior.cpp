/*
 * Offers a list of quarters and copies the balances of the chosen one into the opening balances of
 * the current quarter. The current quarter is read once at construction and serves both to fill
 * the list and to check the choice on OK. The copy starts only when that check gives no refusal,
 * and the dialog closes only when the copy reports success.
 */
#include "periods/ui/quarterly/view_copia_saldo_anterior.h"

#include "entities/quadros/quadro_valor.h"
#include "framework/system/kv_user_interface.h"
#include "framework/system/kv_windows.h"
#include "framework/ui/kv_widgets.h"
#include "periods/balance/balancete_entity.h"
#include "periods/quarterly/copia_saldo_anterior_view.h"
#include "periods/ui/dialogo_com_cabecalho.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLayout>
#include <QPushButton>
#include <algorithm>

using namespace Qt::StringLiterals;

TViewCopiaSaldoAnterior::TViewCopiaSaldoAnterior(QWidget *parent) : TKVfrmDialogWH(parent)
{
    KVWidgets::Identify(this, u"TViewCopiaSaldoAnterior"_s, u"Copiar Saldo Anterior"_s, {520, 230});
    // The header grows to the text once the window has its width (resizeEvent).
    auto *form = DialogoComCabecalho::Area<QFormLayout>(
        this,
        70,
        {12, 12, 12, 8},
        u"Esta rotina irá copiar os saldos finais das contas do Trimestre Anterior para os saldos iniciais "
        u"das contas do Trimestre Corrente.<br><br><b>Atenção:</b>Os valores dos Saldos Iniciais serão "
        u"substituídos permanentemente."_s);
    m_trimestreID = QuadroValor::TrimestreAtual();
    m_cbTrimestre = KVWidgets::Named(new QComboBox(ClientArea()), u"cbTrimestre"_s);
    m_cbTrimestre->setMinimumWidth(110);
    form->addRow(u"Trimestre"_s, m_cbTrimestre);
    m_btnOK->setText(u"Copiar"_s);
    // A load error is shown here and does not leave the constructor: the dialog still opens, with
    // whatever the list holds by then.
    try {
        const TComboCopiarSaldoAnterior combo = TBalanceteDAL::CarregarComboCopiarSaldoAnterior(m_trimestreID);
        m_cbTrimestre->addItems(combo.Itens);
        m_cbTrimestre->setCurrentIndex(combo.Selecionado);
    } catch (const std::exception &e) {
        KVWindows::MessageBox(QString::fromUtf8(e.what()), u"Erro"_s, KVMsg::IconStop);
    }
}

// The base class handles the event first; width() already gives the new size here, so the header
// is fitted again at each resize.
void TViewCopiaSaldoAnterior::resizeEvent(QResizeEvent *event)
{
    TKVfrmDialogWH::resizeEvent(event);
    ajustarCabecalho();
}

void TViewCopiaSaldoAnterior::ajustarCabecalho()
{
    // The text's width follows from the window's: the label may not be laid out yet.
    const QLayout *cabecalho = m_pHeader->layout();
    const QMargins margens = cabecalho->contentsMargins();
    // What is left for the text beside the image. With a 520 wide window, side margins of 10,
    // spacing of 6 and a 48 wide image, that would be 520 - 20 - 6 - 48 = 446.
    const int largura = width() - margens.left() - margens.right() - cabecalho->spacing() - m_pImage->width();
    // 70 is the minimum, the same height given to the header at construction. Wrapped text 64 high
    // with margins of 9 above and below needs 82, so the header grows; text 40 high needs 58 and
    // it stays at 70.
    SetHeaderHeight(std::max(70, m_hTMLabel->heightForWidth(largura) + margens.top() + margens.bottom()));
}

void TViewCopiaSaldoAnterior::btnOKClick()
{
    try {
        const CopiaSaldoAnteriorView::TRecusa recusa = CopiaSaldoAnteriorView::Verificar(m_trimestreID,
                                                                                         m_cbTrimestre->currentText());
        // A refusal is shown as a warning and keeps the dialog open, so another quarter can be
        // chosen.
        if (!recusa.Vazia()) {
            KVWindows::MessageBox(recusa.Texto, recusa.Titulo, KVMsg::IconWarning);
            return;
        }
        // A false result keeps the dialog open, and no message is shown here for it.
        if (!CopiaSaldoAnteriorView::Copiar(m_cbTrimestre->currentText()))
            return;
    } catch (const std::exception &e) {
        KVWindows::MessageBox(u"Erro ao Copiar os Saldos Anteriores "_s + u"\r\n"_s + QString::fromUtf8(e.what()),
                              u"Erro"_s,
                              KVMsg::IconStop);
        return;
    }
    TKVfrmDialogWH::btnOKClick();
}
