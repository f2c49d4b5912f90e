#pragma once
// One market-risk line: account (with the pick list and its description), amount,
// sign, average term and indexer. OK reports every failing check in one box.
#include "financial/market_risk/risco_mercado_dao.h"
#include "framework/ui/kv_frm_dialog.h"

#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QToolButton;

class TRiscoMercadoEditView : public TKVfrmDialog {
    Q_OBJECT
public:
    // RiscoMercadoId: the line to edit, -1 for a new one.
    explicit TRiscoMercadoEditView(qint64 RiscoMercadoId = -1, QWidget *parent = nullptr);

    qint64 RiscoMercadoId = -1;
    // Shows the description of the typed account, "?" when the list lacks it.
    void ProcurarDescricao();
    void btnContaClick();
    // The pick list; the account list window unless replaced (tests). Returns the
    // picked account, empty when cancelled.
    std::function<QString(const QString &conta)> EscolherConta;

    QLineEdit *edtConta = nullptr;
    QToolButton *btnConta = nullptr;
    QLabel *pnlDescricao = nullptr;
    QLineEdit *edtValor = nullptr;
    QComboBox *cbxSinal = nullptr;
    QLineEdit *edtPrazoMedio = nullptr;
    QComboBox *cbxIndexador = nullptr;

protected:
    void btnOKClick() override;
};
