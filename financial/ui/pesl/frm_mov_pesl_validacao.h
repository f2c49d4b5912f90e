#pragma once
// "Parametrização Validação Movimentação PESL": the current operator's answers that
// steer the checks of the movement against the trial balance. Shown modally by the
// PESL movement view and docked as a page of the options dialog (then without its OK
// and Cancel buttons). Complete answers are stored by OK and when the window closes
// by any other way than Cancel; incomplete ones are refused with a message.
#include "financial/pesl/mov_pesl_validacao_parametros.h"
#include "framework/ui/kv_frm_dialog_wh.h"

#include <array>

class QComboBox;
class QPushButton;

class TFrmMovPESLValidacao : public TKVfrmDialogWH {
    Q_OBJECT
public:
    explicit TFrmMovPESLValidacao(QWidget *parent = nullptr);
    ~TFrmMovPESLValidacao() override;

    TMovPESLValidacaoParametros &Parametros() { return m_parametros; }
    QComboBox *Lista(TMovPESLValidacaoParametros::Coluna coluna) const { return m_listas[size_t(coluna)]; }

    void btnMostrarContasClick();
    void btnRestaurarPadraoClick();

    bool m_inicializou = false;
    bool m_cancelou = false;
    bool m_salvou = false;

protected:
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;
    void btnOKClick() override;
    void btnCancelClick() override;

private:
    void inicializar();
    void mostrarValores();
    void listaAlterada(TMovPESLValidacaoParametros::Coluna coluna);
    // The answers stored when complete; false with the message shown when not.
    bool salvar();

    TMovPESLValidacaoParametros m_parametros;
    std::array<QComboBox *, TMovPESLValidacaoParametros::Colunas> m_listas{};
    bool m_mostrando = false;
    QPushButton *m_btnMostrarContas = nullptr;
    QPushButton *m_btnRestaurarPadrao = nullptr;
};
