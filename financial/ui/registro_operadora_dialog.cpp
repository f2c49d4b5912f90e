/*
 * Builds the top part of a dialog for one row identified by an operator's registration: a limited
 * editor with a lookup button, and two read-only boxes for name and CNPJ. The derived class adds
 * its rows to the same form, calls Abrir to set the starting state, and supplies Pesquisar and
 * Validar. A registration chosen through the button is written to the editor and handed to
 * Pesquisar, while Conferir decides from Validar's strings whether the row is accepted.
 */
#include "financial/ui/registro_operadora_dialog.h"

#include "entities/ui/lookup/foltra_pesquisa.h"
#include "framework/data/kv_application_vars.h"
#include "framework/data/kv_windows_alert_list.h"
#include "framework/data/kv_windows_application.h"
#include "framework/system/kv_system_strings.h"
#include "framework/system/kv_user_interface.h"
#include "framework/system/kv_windows.h"
#include "framework/ui/kv_widgets.h"
#include "framework/ui/kv_campo_limitado.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QTimer>
#include <QToolButton>

using namespace Qt::StringLiterals;

TRegistroOperadoraDialog::TRegistroOperadoraDialog(const QString &NomeRegistro,
                                                   const TRotulos &Rotulos,
                                                   QWidget *parent)
    : TLinhaEditDialog(parent)
{
    m_form = new QFormLayout(ClientArea());
    auto *linhaRegistro = new QWidget(ClientArea());
    auto *h = new QHBoxLayout(linhaRegistro);
    h->setContentsMargins(0, 0, 0, 0);
    m_registro = KVWidgets::Named(new QLineEdit(linhaRegistro), NomeRegistro);
    KVCampoLimitado::Limitar(m_registro, 6, u"Registro ANS"_s);
    m_btnPesquisar = KVWidgets::LookupButton(linhaRegistro, u"btnPesquisar"_s);
    h->addWidget(m_registro);
    h->addWidget(m_btnPesquisar);
    h->addStretch(1);
    m_edtNome = KVWidgets::Named(new QLineEdit(ClientArea()), u"edtNome"_s);
    m_edtNome->setReadOnly(true);
    m_edtNome->setMinimumWidth(360);
    m_edtCNPJ = KVWidgets::Named(new QLineEdit(ClientArea()), u"edtCNPJ"_s);
    m_edtCNPJ->setReadOnly(true);
    m_form->addRow(Rotulos.Registro, linhaRegistro);
    m_form->addRow(Rotulos.Nome, m_edtNome);
    m_form->addRow(Rotulos.CNPJ, m_edtCNPJ);
    connect(m_btnPesquisar, &QToolButton::clicked, this, &TRegistroOperadoraDialog::btnPesquisarClick);
}

QString TRegistroOperadoraDialog::RegistroDigitado() const { return m_registro->text().trimmed(); }

void TRegistroOperadoraDialog::MostrarContraparte(const QString &Nome, const QString &CNPJ)
{
    m_edtNome->setText(Nome);
    m_edtCNPJ->setText(CNPJ.isEmpty() ? QString() : KVString::FormatMask(CNPJ, TFormatMask::fmCNPJ));
}

void TRegistroOperadoraDialog::LimparContraparte()
{
    m_edtNome->clear();
    m_edtCNPJ->clear();
}

void TRegistroOperadoraDialog::Abrir(bool Existente, QWidget *PrimeiroCampo)
{
    if (!Existente) {
        // The zero timer sets the focus when control is back in the event loop, after the code
        // that called Abrir has finished.
        QTimer::singleShot(0, m_registro, qOverload<>(&QWidget::setFocus));
        return;
    }
    m_registro->setReadOnly(true);
    // Read-only stops typing but not setText, which btnPesquisarClick uses, so the button has to
    // be disabled as well.
    m_btnPesquisar->setEnabled(false);
    QTimer::singleShot(0, PrimeiroCampo, qOverload<>(&QWidget::setFocus));
}

void TRegistroOperadoraDialog::btnPesquisarClick()
{
    const QString escolhida = TFOLTRAPesquisa::OperadoraANS();
    if (escolhida.isEmpty())
        return;
    m_registro->setText(escolhida);
    // setText does not emit editingFinished, so the lookup is started here by hand.
    Pesquisar();
}

bool TRegistroOperadoraDialog::Conferir()
{
    const QStringList alertas = Validar();
    if (alertas.isEmpty())
        return true;
    TKVAlertList lista;
    for (const QString &a : alertas)
        lista.AddError(a);
    KVWindows::AlertBox(lista, TKVApplication::GetInstance()->GetVar(KVAppVars::NomeOperadora).toString());
    return false;
}

void TRegistroOperadoraDialog::done(int r)
{
    // Raised before the base call, because closing can take the focus from the editor and handlers
    // run by that must already find Fechando() true.
    m_fechando = true;
    TLinhaEditDialog::done(r);
}
