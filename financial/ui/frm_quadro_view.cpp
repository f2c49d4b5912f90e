#include "financial/ui/frm_quadro_view.h"

#include "financial/ui/quadro_grade_model.h"
#include "framework/system/kv_user_interface.h"
#include "framework/system/kv_windows.h"

using namespace Qt::StringLiterals;

TFrmQuadroView::TFrmQuadroView(QWidget *parent) : TKVfrmForm(parent)
{
    SetKeyEnter(false);
    SetKeyArrow(false);
    SetKeyEsc(false);
}

void TFrmQuadroView::AcompanharModelo(TQuadroGradeModel *modelo)
{
    m_modelos.push_back(modelo);
    connect(modelo, &TQuadroGradeModel::FalhaAoGravar, this, &TFrmQuadroView::falhaAoGravar);
}

void TFrmQuadroView::Recarregar()
{
    try {
        LerQuadro();
    } catch (const std::exception &e) {
        KVWindows::MessageBox(QString::fromUtf8(e.what()), u"Erro"_s, KVMsg::IconWarning);
    }
    for (TQuadroGradeModel *m : m_modelos)
        m->Atualizar();
}

void TFrmQuadroView::showEvent(QShowEvent *event)
{
    TKVfrmForm::showEvent(event);
    if (m_carregado)
        return;
    m_carregado = true;
    AntesDeMostrar();
    Recarregar();
}

void TFrmQuadroView::falhaAoGravar(const QString &mensagem)
{
    KVWindows::MessageBox(mensagem, u"Erro"_s, KVMsg::IconWarning);
    // Nothing of the refused save was kept: show what is stored.
    Recarregar();
}
