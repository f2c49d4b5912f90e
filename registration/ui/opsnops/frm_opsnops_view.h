#pragma once
// "Cadastro OPS Não OPS": the register of operators and non-operators, one list for
// the whole database, with the finder.
#include "registration/ui/sections/frm_secao_cadastral_view.h"

class QLabel;

class TFrmOPSNOPSView : public TFrmSecaoCadastralView {
    Q_OBJECT
public:
    explicit TFrmOPSNOPSView(QWidget *parent = nullptr);

    void Localizar();

protected:
    QString PerguntaExclusao(const QVariantMap &linha) const override;
    TKVQueryPtr Consultar() const override;
    // The list keeps the order it was kept in.
    QString OrdemNome() const override { return QString(); }
    bool AbrirDialogo(const QVariantMap &linha) override;
    void ExcluirLinha(const QVariantMap &linha) override;
    void AtualizarAcoes() override;

private:
    QAction *m_alLocalizar = nullptr;
    QLabel *m_lblAviso = nullptr;
};
