/*
 * Asks for confirmation and then replaces the current quarter's IN-20 entries with a copy from the
 * quarter before. showEvent displays the two quarters, and btnOKClick works them out again and
 * hands them to TCopiarIn20TributoConta. The fields are display only: the copy does not read them.
 */
#include "financial/ui/in20/frm_copiar_in20.h"

#include "framework/data/kv_application_vars.h"
#include "framework/data/kv_windows_application.h"
#include "framework/period/zq_competencia_trimestral_base.h"
#include "framework/system/kv_system_strings.h"
#include "framework/system/kv_user_interface.h"
#include "framework/system/kv_windows.h"
#include "framework/ui/kv_widgets.h"
#include "periods/creation/copiar_in20_tributo_conta.h"

#include <QFormLayout>
#include <QLineEdit>

using namespace Qt::StringLiterals;

namespace {

QString ciTrimestreAtual() { return TKVApplication::GetInstance()->GetVar(KVAppVars::IdTrimestre).toString(); }

} // namespace

TFrmCopiarIn20::TFrmCopiarIn20(QWidget *parent) : TKVfrmDialogWH(parent)
{
    KVWidgets::Identify(this, u"TFrmCopiarIn20"_s, u"Copiar IN-20 Trimestre Anterior"_s, {430, 230});
    SetTextHeader(u"Esta opção copia os lançamentos da IN-20 do trimestre anterior.<br>"_s);
    SetTextHeader(u"<font color=\"#FF0000\">Todos os lançamentos atuais serão excluídos.</font>"_s);
    SetImageHeader(u"FOLTRA_CopiaCadastral32"_s);
    auto *form = new QFormLayout(ClientArea());
    form->setContentsMargins(16, 12, 16, 8);
    m_edtTrimestreAtual = KVWidgets::Named(new QLineEdit(ClientArea()), u"edtTrimestreAtual"_s);
    m_edtTrimestreAnterior = KVWidgets::Named(new QLineEdit(ClientArea()), u"edtTrimestreAnterior"_s);
    for (QLineEdit *e : {m_edtTrimestreAtual, m_edtTrimestreAnterior}) {
        e->setReadOnly(true);
        e->setMaximumWidth(90);
    }
    form->addRow(u"Trimestre Atual:"_s, m_edtTrimestreAtual);
    form->addRow(u"Trimestre Anterior:"_s, m_edtTrimestreAnterior);
}

// Fills the fields on every show, before the base class handles the event. FormatMask is applied
// only to the displayed text; GetAnterior gets the quarter as stored.
void TFrmCopiarIn20::showEvent(QShowEvent *event)
{
    const QString atual = ciTrimestreAtual();
    m_edtTrimestreAtual->setText(KVString::FormatMask(atual, TFormatMask::fmTrimestre));
    m_edtTrimestreAnterior->setText(
        KVString::FormatMask(TZQVigenciaTrimestralBase::GetAnterior(atual), TFormatMask::fmTrimestre));
    TKVfrmDialogWH::showEvent(event);
}

void TFrmCopiarIn20::btnOKClick()
{
    // Taken from the application variable again, not from the masked text in the fields.
    const QString atual = ciTrimestreAtual();
    try {
        if (TCopiarIn20TributoConta().Copiar(atual, TZQVigenciaTrimestralBase::GetAnterior(atual)))
            KVWindows::MessageBox(
                u"Os dados foram copiados com sucesso."_s, u"Cópia concluída"_s, KVMsg::IconInformation);
    } catch (const std::exception &e) {
        KVWindows::MessageBox(QString::fromUtf8(e.what()), u"Erro"_s, KVMsg::IconStop);
        // Returning before the base handler keeps the dialog open after a failed copy, so the user
        // can try again or cancel.
        return;
    }
    TKVfrmDialogWH::btnOKClick();
}
