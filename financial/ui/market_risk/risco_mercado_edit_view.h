#pragma once
// One market-risk line: account (with the pick list and its description), amount,
// sign, average term and indexer. OK reports every failing check in one box.
#include "financial/market_risk/risco_mercado_dao.h"
#include "financial/ui/linha_edit_dialog.h"

#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QToolButton;

class TRiscoMercadoEditView : public TLinhaEditDialog {
    Q_OBJECT
public:
    // RiscoMercadoId: the line to edit, -1 for a new one.
    explicit TRiscoMercadoEditView(qint64 RiscoMercadoId = -1, QWidget *parent = nullptr);

    qint64 RiscoMercadoId = -1;
    // Shows the description of the typed account, "?" when the list lacks it.
    void ProcurarDescricao();
    // The pick list; while the account list is missing, the warning that says so and
    // that the typed account is kept.
    void btnContaClick();
    // The pick list; the account list window unless replaced (tests). Returns the
    // picked account, empty when cancelled.
    std::function<QString(const QString &conta)> EscolherConta;

protected:
    bool Conferir() override;
    void Gravar() override;
    // The reason alone, under the window's caption.
    void MostrarFalhaAoGravar(const std::exception &erro) override;

private:
    // What the last OK checked.
    TRiscoMercadoEntity m_linha;
    QLineEdit *m_edtConta = nullptr;
    QToolButton *m_btnConta = nullptr;
    QLabel *m_pnlDescricao = nullptr;
    QLineEdit *m_edtValor = nullptr;
    QComboBox *m_cbxSinal = nullptr;
    QLineEdit *m_edtPrazoMedio = nullptr;
    QComboBox *m_cbxIndexador = nullptr;
};
