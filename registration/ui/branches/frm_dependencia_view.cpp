/*
 * Lists the branches in the grid of TFrmSecaoCadastralView, set up by kDependencia, and adds
 * import and export to its toolbar. An accepted import reloads the list; an export changes no row,
 * so it does not. The overrides open, delete and enable for the row or state the base class works
 * with.
 */
#include "registration/ui/branches/frm_dependencia_view.h"

#include "registration/branches/dependencia_gravacao.h"
#include "registration/ui/branches/frm_dependencia.h"
#include "registration/ui/branches/frm_dependencia_exportar.h"
#include "registration/ui/branches/frm_dependencia_importar.h"

#include <QAction>
#include <QToolBar>

using namespace Qt::StringLiterals;

namespace {

// The grid's columns.
std::vector<TKVGridColumn> colunasDependencia()
{
    TKVGridColumn tipo = ColunaSecao(u"Tipo"_s, u"tipo"_s);
    const TKVGridColumn cnpj = ColunaCNPJ();
    TKVGridColumn nome = ColunaSecao(u"Nome"_s, u"nome"_s);
    return {tipo, cnpj, nome};
}

// clang-format off
const TSecaoLista kDependencia{.titulo = u"Dependências"_s, .tabela = u"dependencia"_s,
    .campoChave = u"cpf_cnpj"_s, .colunas = colunasDependencia(),
    .relatorio = TReportName::rptnDependencia, .perguntaExcluir = u"Deseja excluir a Dependência "_s};
// clang-format on

} // namespace

TfrmDependenciaView::TfrmDependenciaView(QWidget *parent) : TFrmSecaoCadastralView(kDependencia, parent)
{
    Barra()->addSeparator();
    m_alImportar = Barra()->addAction(u"Importar"_s);
    m_alExportar = Barra()->addAction(u"Exportar"_s);
    m_alImportar->setObjectName(u"alImportar"_s);
    m_alExportar->setObjectName(u"alExportar"_s);
    connect(m_alImportar, &QAction::triggered, this, [this] {
        TFrmDependenciaImportar wizard(this);
        if (ExecutarDialogo(wizard) == QDialog::Accepted)
            Recarregar();
    });
    connect(m_alExportar, &QAction::triggered, this, [this] {
        TFrmDependenciaExportar dialogo(this);
        ExecutarDialogo(dialogo);
    });
    // A virtual call made in the base constructor cannot reach this class's override, so the first
    // update is made here, once both actions exist.
    AtualizarAcoes();
}

bool TfrmDependenciaView::AbrirDialogo(const QVariantMap &linha) { return AbrirDialogoDe<TfrmDependencia>(linha); }

void TfrmDependenciaView::ExcluirLinha(const QVariantMap &linha)
{
    // The row is identified by cpf_cnpj, the column that kDependencia names as campoChave.
    TDependenciaGravacao::Excluir(linha.value(u"cpf_cnpj"_s).toString());
}

void TfrmDependenciaView::AtualizarAcoes()
{
    // m_alExportar is null until the constructor has added the action. Export follows the state of
    // the edit action; import is left alone, so it does not depend on that state.
    if (m_alExportar)
        m_alExportar->setEnabled(AcaoEditar()->isEnabled());
}
