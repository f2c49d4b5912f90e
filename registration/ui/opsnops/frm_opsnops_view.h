#pragma once
// "Cadastro OPS Não OPS": the register of operators and non-operators, one list for
// the whole database, with the finder.
#include "registration/ui/sections/frm_secao_cadastral_view.h"

#include <functional>

class QLabel;

class TFrmOPSNOPSView : public TFrmSecaoCadastralView {
    Q_OBJECT
public:
    explicit TFrmOPSNOPSView(QWidget *parent = nullptr);

    QAction *alLocalizar = nullptr;
    QLabel *lblAviso = nullptr;

    // Runs a dialog modally; replaced by tests that drive the dialogs themselves.
    std::function<int(QDialog &)> ExecutarDialogo = [](QDialog &d) { return d.exec(); };

    void Localizar();

protected:
    QString Tabela() const override;
    QString CampoChave() const override;
    std::vector<TKVGridColumn> Colunas() const override;
    TReportName Relatorio() const override;
    QString PerguntaExcluir() const override;
    QString PerguntaExclusao(const QVariantMap &linha) const override;
    QString Consulta() const override;
    bool AbrirDialogo(const QVariantMap &linha) override;
    void ExcluirLinha(const QVariantMap &linha) override;
    void AtualizarAcoes() override;
};
