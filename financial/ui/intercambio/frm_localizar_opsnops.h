#pragma once
// "Localizar OPS": moves a list of operators and non-operators to the first row whose
// name, CNPJ or ANS registration begins with the typed text (case ignored). Used over
// the intercâmbio list (counterpart in nome, cnpj and Id_operadora_ANS) and the
// register (nome, cpf_cnpj and id_operadora).
#include "framework/ui/kv_frm_dialog.h"

#include <functional>

class QAbstractItemModel;
class QLineEdit;
class QRadioButton;

class TFrmLocalizarOPSNOPS : public TKVfrmDialog {
    Q_OBJECT
public:
    explicit TFrmLocalizarOPSNOPS(QWidget *parent = nullptr);

    // The rows searched (not owned); on OK the row found is handed to AoLocalizar
    // (not called when nothing matches).
    void DefinirDados(QAbstractItemModel *dados) { m_dataSet = dados; }
    std::function<void(int)> AoLocalizar;

    enum class TCampo { Nome, CNPJ, RegistroANS };
    // The first row of the model whose column for that kind begins with the text; -1
    // when none. CNPJ and registration are compared by their digits.
    static int Localizar(const QAbstractItemModel &dados, TCampo campo, const QString &texto);

protected:
    void showEvent(QShowEvent *event) override;

protected Q_SLOTS:
    void btnOKClick() override;

private:
    void escolher(TCampo campo);
    QAbstractItemModel *m_dataSet = nullptr;
    QRadioButton *m_rdbNome = nullptr;
    QRadioButton *m_rdbCNPJ = nullptr;
    QRadioButton *m_rdbRegistroANS = nullptr;
    QLineEdit *m_edtConteudo = nullptr;
};
