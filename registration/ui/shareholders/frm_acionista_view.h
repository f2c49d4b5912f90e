#pragma once
// "Acionistas": the shareholders of the current quarter under the panel of the
// quarter's totals. Every change of a shareholder or of the totals recalculates the
// percentages and the totals.
#include "registration/ui/sections/frm_secao_cadastral_view.h"

class QLineEdit;
class QPushButton;

class TfrmAcionistaView : public TFrmSecaoCadastralView {
    Q_OBJECT
public:
    explicit TfrmAcionistaView(QWidget *parent = nullptr);

    QAction *alEditarTotais = nullptr;
    QLineEdit *edtPulverizado = nullptr;
    QLineEdit *edtQuotasTotal = nullptr;
    QLineEdit *edtQuotasRestante = nullptr;
    QLineEdit *edtPercentualUsado = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    QString Tabela() const override;
    QString CampoChave() const override;
    std::vector<TKVGridColumn> Colunas() const override;
    TReportName Relatorio() const override;
    QString PerguntaExcluir() const override;
    bool PodeIncluir() override;
    bool AbrirDialogo(const QVariantMap &linha) override;
    void ExcluirLinha(const QVariantMap &linha) override;
    void Carregado(TKVDataSetModel &dados) override;

private:
    void editarTotais();
};
