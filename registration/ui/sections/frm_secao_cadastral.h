#pragma once
// The edit dialog of one row of a registration section: OK validates, then saves, and
// closes with OK only when both succeed. Alerts are shown in the alert window titled
// with the operator's name and every alert blocks (only errors, for a section that
// says so); a failed save is shown as
// "Erro ao salvar os dados." with the database's message and the dialog stays open.
// A section's dialog sets its first focus and the locks of an edited row in FirstShow.
#include "framework/ui/kv_frm_dialog.h"

#include <QVariantMap>
#include <utility>
#include <vector>

class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class TKVAlertList;

class TFrmSecaoCadastral : public TKVfrmDialog {
    Q_OBJECT
public:
    explicit TFrmSecaoCadastral(QWidget *parent = nullptr);
    // The dialog titled so over a row: an empty row inserts, another edits.
    TFrmSecaoCadastral(const QString &titulo, const QVariantMap &linha, QWidget *parent = nullptr);

    bool Inserindo() const { return m_inserindo; }
    void SetInserindo(bool inserindo) { m_inserindo = inserindo; }

protected:
    // A text field of the dialog, named for the tests, bound to a column of that length
    // (KVCampoLimitado: a longer text is refused on OK, never cut); no limit for 0.
    QLineEdit *CampoTexto(const QString &nome, int tamanho = 0);
    // The name field ("edtNome"): 60 characters, wide enough to read them.
    QLineEdit *CampoNome();
    // The address number ("edtNumero"): up to nine digits.
    QLineEdit *CampoNumero();
    // The postal code ("edtCEP", eight digits) and the button that fetches its address
    // ("btnCEP").
    QLineEdit *CampoCEP(QPushButton *&buscar);
    // The first focus of a dialog keyed by one field: the key of a new row; for an
    // edited row the key is locked (read-only, out of the tab order) and the name has it.
    void FocoPelaChave(QLineEdit *chave, QWidget *nome);
    // F5 in the code field clicks its search button.
    void PesquisaComF5(QLineEdit *campo, QPushButton *botao);
    // A code field ("edtX", digits up to maximo) searched with F5 or its "..." button
    // ("btnX"), and the framed panel for the code's description ("lblX").
    QLineEdit *CampoCodigo(const QString &nome, int tamanho, int maximo, QPushButton *&botao, QLabel *&descricao);
    // The code field, its button and its description taking the rest of the row.
    static QHBoxLayout *LinhaCodigo(QLineEdit *campo, QPushButton *botao, QLabel *descricao);
    bool FormKeyDown(QKeyEvent *event) override;
    // Adds the row's alerts to the list.
    virtual void Validar(TKVAlertList &alertas) = 0;
    // Writes the row (may raise).
    virtual void Gravar() = 0;
    // False for a section whose warnings are shown and let the save go on.
    virtual bool AvisosBloqueiam() const { return true; }

protected Q_SLOTS:
    void btnOKClick() override;

private:
    bool m_inserindo = true;
    std::vector<std::pair<QLineEdit *, QPushButton *>> m_pesquisas;
};
