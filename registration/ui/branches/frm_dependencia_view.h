#pragma once
// "Dependências": the branches of the current quarter, with the branch file's
// "Importar" and "Exportar".
#include "registration/ui/sections/frm_secao_cadastral_view.h"

class TfrmDependenciaView : public TFrmSecaoCadastralView {
    Q_OBJECT
public:
    explicit TfrmDependenciaView(QWidget *parent = nullptr);

    QAction *alImportar = nullptr;
    QAction *alExportar = nullptr;

protected:
    QString Tabela() const override;
    QString CampoChave() const override;
    std::vector<TKVGridColumn> Colunas() const override;
    TReportName Relatorio() const override;
    QString PerguntaExcluir() const override;
    bool AbrirDialogo(const QVariantMap &linha) override;
    void ExcluirLinha(const QVariantMap &linha) override;
    void AtualizarAcoes() override;
};
