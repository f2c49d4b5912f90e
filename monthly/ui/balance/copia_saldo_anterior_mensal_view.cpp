#include "monthly/ui/balance/copia_saldo_anterior_mensal_view.h"

#include "framework/system/kv_user_interface.h"
#include "framework/system/kv_windows.h"
#include "monthly/balance/copia_saldo_anterior_mensal.h"

#include <QApplication>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

TCopiaSaldoAnteriorMensalView::TCopiaSaldoAnteriorMensalView(const QString &CompetenciaMensalID, QWidget *parent)
    : TKVfrmDialogWH(parent), m_id(CompetenciaMensalID)
{
    setObjectName(u"TCopiaSaldoAnteriorMensalView"_s);
    setWindowTitle(u"Copiar Saldo Anterior"_s);
    resize(640, 250);
    auto *area = new QVBoxLayout(ClientArea());
    auto *form = new QFormLayout;
    edtCompetenciaAnterior = new QLineEdit(ClientArea());
    edtCompetenciaAnterior->setObjectName(u"edtCompetenciaAnterior"_s);
    edtCompetenciaAnterior->setReadOnly(true);
    edtCompetenciaAnterior->setMaximumWidth(100);
    form->addRow(u"Competência Anterior"_s, edtCompetenciaAnterior);
    area->addLayout(form);
    lblFeedback = new QLabel(ClientArea());
    lblFeedback->setObjectName(u"lblFeedback"_s);
    lblFeedback->setStyleSheet(u"color: red"_s);
    lblFeedback->hide();
    lblCopiando = new QLabel(u"Copiando Saldo. Aguarde...."_s, ClientArea());
    lblCopiando->setObjectName(u"lblCopiando"_s);
    QFont f = lblCopiando->font();
    f.setBold(true);
    lblCopiando->setFont(f);
    lblCopiando->hide();
    area->addWidget(lblFeedback);
    area->addWidget(lblCopiando);
    area->addStretch(1);
    btnOK->setText(u"Copiar"_s);
}

void TCopiaSaldoAnteriorMensalView::showEvent(QShowEvent *event)
{
    if (!m_shown) {
        m_shown = true;
        SetTextHeader(u"Esta rotina irá copiar os saldos finais das contas da Competência Anterior para os saldos "
                      "iniciais das contas da Competência Corrente.<br><br>"
                      "<b>Atenção:</b>Os valores dos Saldos Iniciais serão substituídos permanentemente."_s);
        SetHeaderHeight(70);
        const TCopiaSaldoAnteriorMensal copia(m_id);
        edtCompetenciaAnterior->setText(copia.CompetenciaAnterior());
        const QString aviso = copia.Aviso();
        if (!aviso.isEmpty()) {
            lblFeedback->setText(aviso);
            lblFeedback->show();
            btnOK->setEnabled(false);
        }
    }
    TKVfrmDialogWH::showEvent(event);
}

void TCopiaSaldoAnteriorMensalView::btnOKClick()
{
    btnOK->setEnabled(false);
    lblCopiando->show();
    QApplication::processEvents();
    try {
        TCopiaSaldoAnteriorMensal(m_id).Copiar();
    } catch (const std::exception &e) {
        lblCopiando->hide();
        btnOK->setEnabled(true);
        KVWindows::MessageBox(u"Erro ao Copiar os Saldos Anteriores "_s + u"\r\n"_s + QString::fromUtf8(e.what()),
                              u"Erro"_s, KVMsg::IconStop);
        return;
    }
    KVWindows::MessageBox(u"Os Saldos Anteriores foram copiados com sucesso."_s, u"Concluído"_s,
                          KVMsg::IconInformation);
    lblCopiando->hide();
    btnOK->setEnabled(true);
    TKVfrmDialogWH::btnOKClick();
}
