#pragma once
// "Dependências": the branches of the current quarter, with the branch file's
// "Importar" and "Exportar".
#include "registration/ui/sections/frm_secao_cadastral_view.h"

class TfrmDependenciaView : public TFrmSecaoCadastralView {
    Q_OBJECT
public:
    explicit TfrmDependenciaView(QWidget *parent = nullptr);

protected:
    bool AbrirDialogo(const QVariantMap &linha) override;
    void ExcluirLinha(const QVariantMap &linha) override;
    void AtualizarAcoes() override;

private:
    QAction *m_alImportar = nullptr;
    QAction *m_alExportar = nullptr;
};
