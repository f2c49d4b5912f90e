/*
 * Lets the user choose two quarters and copies the registration data from one to the other.
 * FirstShow fills both boxes from the same list and proposes a pair; btnOKClick then runs
 * confirmar and, only if that agrees, copiar. A false from either keeps the dialog open with the
 * choice intact. The boxes show quarters as "2023/01", and copiar takes the slash out before
 * handing them to TFOLTRACopiaCadastral.
 */
#include "registration/ui/copy/copia_cadastral_view.h"

#include "entities/registration/operadora_entity.h"
#include "framework/data/kv_application_vars.h"
#include "framework/data/kv_windows_application.h"
#include "framework/system/kv_user_interface.h"
#include "framework/system/kv_windows.h"
#include "periods/creation/foltra_copia_cadastral.h"
#include "registration/ui/sections/janela_progresso.h"

#include <QComboBox>
#include <QFormLayout>

using namespace Qt::StringLiterals;

namespace {

// "202301" as "2023/01".
QString comBarra(const QString &trimestre) { return trimestre.left(4) + u'/' + trimestre.mid(4); }

} // namespace

TCopiaCadastralView::TCopiaCadastralView(QWidget *parent) : TKVfrmDialogWH(parent)
{
    setWindowTitle(u"Copiar cadastral entre Trimestres"_s);
    SetTextHeader(u"Esta opção copia os dados cadastrais entre trimestres.<br><br>"_s);
    SetTextHeader(
        u"<FONT color=\"#FF0000\">Todos os dados cadastrais do trimestre de destino serão substituídos</FONT>"_s);
    SetImageHeader(u"FOLTRA_CopiaCadastral32"_s);
    SetHeaderHeight(96);
    auto *f = new QFormLayout(ClientArea());
    m_cbTrimestreOrigem = new QComboBox(ClientArea());
    m_cbTrimestreOrigem->setObjectName(u"cbTrimestreOrigem"_s);
    m_cbTrimestreDestino = new QComboBox(ClientArea());
    m_cbTrimestreDestino->setObjectName(u"cbTrimestreDestino"_s);
    f->addRow(u"Trimestre Origem:"_s, m_cbTrimestreOrigem);
    f->addRow(u"Trimestre Destino:"_s, m_cbTrimestreDestino);
    resize(460, 250);
}

void TCopiaCadastralView::FirstShow()
{
    // Both boxes receive this one list in the same order, so an index found in it fits either of
    // them.
    QStringList trimestres;
    TOperadoraDAL().ObterListaCompetencia(trimestres);
    m_cbTrimestreOrigem->clear();
    m_cbTrimestreDestino->clear();
    m_cbTrimestreOrigem->addItems(trimestres);
    m_cbTrimestreDestino->addItems(trimestres);
    // The application variable holds "202301" while the list has "2023/01", so the slash is needed
    // for indexOf to find it.
    const QString atual = comBarra(TKVApplication::GetInstance()->GetVar(KVAppVars::IdTrimestre).toString());
    const int i = trimestres.indexOf(atual);
    m_cbTrimestreDestino->setCurrentIndex(i);
    // Proposes the entry just before the current quarter as source. With 2022/04, 2023/01 and
    // 2023/02 listed and 2023/01 current, i is 1, the target is entry 1 and the source entry 0.
    // When the current quarter is the first entry, both boxes show it and confirmar refuses until
    // one is changed.
    m_cbTrimestreOrigem->setCurrentIndex(i > 0 ? i - 1 : 0);
}

bool TCopiaCadastralView::confirmar()
{
    const QString origem = m_cbTrimestreOrigem->currentText();
    const QString destino = m_cbTrimestreDestino->currentText();
    // Checked before the question, so the user is not asked to confirm a copy of a quarter onto
    // itself. Comparing texts is enough because both boxes hold the same strings.
    if (origem == destino) {
        KVWindows::MessageBox(u"O Trimestre de Origem e o Trimestre de Destino não podem ser os mesmos."_s,
                              u"Atenção"_s,
                              KVMsg::IconWarning);
        return false;
    }
    // Only an explicit Yes goes on; any other answer counts as a refusal.
    return KVWindows::MessageBox(u"Confirma cópia dos dados cadastrais entre os trimestres ?\n\n"
                                 u"Trimestre Origem   : "_s +
                                     origem + u"\nTrimestre Destino  : "_s + destino +
                                     u"\n\nAtenção: Os dados do trimestre de Destino serão definitivamente"
                                     u" substituídos."_s,
                                 u"Copiar Cadastral"_s,
                                 KVMsg::YesNo | KVMsg::IconQuestion) == KVMsg::IdYes;
}

bool TCopiaCadastralView::copiar()
{
    try {
        TFOLTRACopiaCadastral copiador;
        // Declared inside the try block, so the progress window is destroyed before the error or
        // success message appears.
        TJanelaProgressoCadastral progresso(u"Copiando dados Cadastrais"_s, u"Copiando"_s, true);
        copiador.AddObserver(&progresso);
        // currentText returns a copy, so removing the slash turns "2023/01" into "202301" without
        // touching the box.
        copiador.Copiar(m_cbTrimestreOrigem->currentText().remove(u'/'),
                        m_cbTrimestreDestino->currentText().remove(u'/'));
    } catch (const std::exception &e) {
        KVWindows::MessageBox(
            u"Erro ao Copiar  os dados.\n"_s + QString::fromUtf8(e.what()), u"Erro"_s, KVMsg::IconStop);
        return false;
    }
    KVWindows::MessageBox(
        u"A cópia entre trimestres foi concluída com Sucesso !"_s, u"Concluído"_s, KVMsg::IconInformation);
    return true;
}

void TCopiaCadastralView::btnOKClick()
{
    // The short circuit matters: copiar replaces the target's data and must not run unless
    // confirmar returned true.
    if (confirmar() && copiar())
        done(KVModalResult::mrOk);
}
