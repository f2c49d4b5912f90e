/*
 * Reads a quadro, refreshes the models registered through AcompanharModelo and brings a requested
 * row into view. Derived windows register their models while being built; FirstShow then loads the
 * data and delivers any row asked for earlier. A refused save also ends in Recarregar.
 */
#include "financial/ui/frm_quadro_view.h"

#include "financial/ui/quadro_grade_model.h"
#include "framework/system/kv_user_interface.h"
#include "framework/system/kv_windows.h"
#include "framework/ui/kv_grid_view.h"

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
    // Runs even after a failed reading, so the grids show whatever the quadro holds now.
    for (TQuadroGradeModel *m : m_modelos)
        m->Atualizar();
}

void TFrmQuadroView::FirstShow()
{
    // Set before the loading, so that SelecionarLinha passes true to Pedir from here on.
    m_carregado = true;
    AntesDeMostrar();
    Recarregar();
    m_linhaPedida.Entregar([this](const QString &chave) { return SelecionarRegistro(chave); });
}

bool TFrmQuadroView::SelecionarLinha(const QString &chave)
{
    return m_linhaPedida.Pedir(chave, m_carregado, [this](const QString &c) { return SelecionarRegistro(c); });
}

bool TFrmQuadroView::SelecionarRegistro(const QString &) { return false; }

// linha is a row of the source model, so each displayed row is translated by SourceRow before
// comparing; false means it is not displayed.
bool TFrmQuadroView::IrPara(TKVGridView *grade, int linha)
{
    for (int r = 0; r < grade->model()->rowCount(); ++r)
        if (grade->SourceRow(r) == linha) {
            int coluna = 0;
            // Finds the first visible column, since a hidden cell makes a poor current one: with
            // columns 0 and 1 hidden it stops at 2. The last column is the limit, hidden or not.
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
