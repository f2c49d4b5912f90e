#include "registration/ui/branches/frm_dependencia_view.h"

#include "registration/branches/dependencia_gravacao.h"
#include "registration/ui/branches/frm_dependencia.h"
#include "registration/ui/branches/frm_dependencia_exportar.h"
#include "registration/ui/branches/frm_dependencia_importar.h"

#include <QAction>
#include <QToolBar>

using namespace Qt::StringLiterals;

TfrmDependenciaView::TfrmDependenciaView(QWidget *parent) : TFrmSecaoCadastralView(parent)
{
    setWindowTitle(u"Dependências"_s);
    barra->addSeparator();
    alImportar = barra->addAction(u"Importar"_s);
    alExportar = barra->addAction(u"Exportar"_s);
    alImportar->setObjectName(u"alImportar"_s);
    alExportar->setObjectName(u"alExportar"_s);
    connect(alImportar, &QAction::triggered, this, [this] {
        TFrmDependenciaImportar wizard(this);
        if (ExecutarDialogo(wizard) == QDialog::Accepted)
            Recarregar();
    });
    connect(alExportar, &QAction::triggered, this, [this] {
        ExecutarDialogo(*new TFrmDependenciaExportar(this));
    });
    AtualizarAcoes();
}

QString TfrmDependenciaView::Tabela() const
{
    return u"dependencia"_s;
}

QString TfrmDependenciaView::CampoChave() const
{
    return u"cpf_cnpj"_s;
}

std::vector<TKVGridColumn> TfrmDependenciaView::Colunas() const
{
    TKVGridColumn tipo, cnpj, nome;
    tipo.caption = u"Tipo"_s;
    tipo.fieldName = u"tipo"_s;
    cnpj.caption = u"CNPJ"_s;
    cnpj.fieldName = u"cpf_cnpj"_s;
    cnpj.editor = TKVColumnEditor::Mask;
    cnpj.mask = u"##.###.###/####-##;0; "_s;
    nome.caption = u"Nome"_s;
    nome.fieldName = u"nome"_s;
    return {tipo, cnpj, nome};
}

TReportName TfrmDependenciaView::Relatorio() const
{
    return TReportName::rptnDependencia;
}

QString TfrmDependenciaView::PerguntaExcluir() const
{
    return u"Deseja excluir a Dependência "_s;
}

bool TfrmDependenciaView::AbrirDialogo(const QVariantMap &linha)
{
    // The program's windows free themselves when they close.
    return ExecutarDialogo(*new TfrmDependencia(linha, this)) == KVModalResult::mrOk;
}

void TfrmDependenciaView::ExcluirLinha(const QVariantMap &linha)
{
    TDependenciaGravacao::Excluir(linha.value(u"cpf_cnpj"_s).toString());
}

void TfrmDependenciaView::AtualizarAcoes()
{
    if (alExportar)
        alExportar->setEnabled(alEditar->isEnabled());
}
