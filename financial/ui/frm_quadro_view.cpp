#include "financial/ui/frm_quadro_view.h"

#include "financial/ui/quadro_grade_model.h"
#include "framework/system/kv_user_interface.h"
#include "framework/system/kv_windows.h"
#include "framework/ui/kv_grid_view.h"

#include <utility>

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
    if (!m_chavePedida.isEmpty())
        SelecionarRegistro(std::exchange(m_chavePedida, QString()));
}

bool TFrmQuadroView::SelecionarLinha(const QString &chave)
{
    if (chave.isEmpty())
        return false;
    if (!m_carregado) {
        m_chavePedida = chave;
        return true;
    }
    return SelecionarRegistro(chave);
}

bool TFrmQuadroView::SelecionarRegistro(const QString &) { return false; }

bool TFrmQuadroView::IrPara(TKVGridView *grade, int linha)
{
    for (int r = 0; r < grade->model()->rowCount(); ++r)
        if (grade->SourceRow(r) == linha) {
            int coluna = 0;
            while (coluna < grade->model()->columnCount() - 1 && grade->isColumnHidden(coluna))
                ++coluna;
            const QModelIndex indice = grade->model()->index(r, coluna);
            grade->setCurrentIndex(indice);
            grade->scrollTo(indice);
            return true;
        }
    return false;
}

void TFrmQuadroView::falhaAoGravar(const QString &mensagem)
{
    KVWindows::MessageBox(mensagem, u"Erro"_s, KVMsg::IconWarning);
    // Nothing of the refused save was kept: show what is stored.
    Recarregar();
}
