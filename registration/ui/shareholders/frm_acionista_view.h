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

protected:
    void showEvent(QShowEvent *event) override;
    bool PodeIncluir() override;
    bool AbrirDialogo(const QVariantMap &linha) override;
    void ExcluirLinha(const QVariantMap &linha) override;
    void Carregado(TKVDataSetModel &dados) override;

private:
    void editarTotais();
    QAction *m_alEditarTotais = nullptr;
    QLineEdit *m_edtPulverizado = nullptr;
    QLineEdit *m_edtQuotasTotal = nullptr;
    QLineEdit *m_edtQuotasRestante = nullptr;
    QLineEdit *m_edtPercentualUsado = nullptr;
};
