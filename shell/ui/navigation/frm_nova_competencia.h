#pragma once
// The dialog that creates a quarter: the first one of an operator the database
// does not hold yet, or a further quarter of a stored operator. On OK it checks
// the data with the operator's business rules and has TNovaCompetencia insert the
// quarter's Operadora row, make it the current operator and quarter and have the
// quarter creation service build the rows of every section, all in one
// transaction. Any failure leaves no row behind and puts the application
// variables back.
#include "framework/data/kv_data_mem_table.h"
#include "framework/ui/kv_frm_dialog.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QToolButton;
class QWidget;

class TFrmNovaCompetencia : public TKVfrmDialog {
    Q_OBJECT
public:
    explicit TFrmNovaCompetencia(QWidget *parent = nullptr);

    // Editor events (public so that the program and tests reach them).
    void CarregarUltimoTrimestre();
    void ControlarAutogestao();
    void btnOperadoraNuvemClick();
    void dbeId_OperadoraPropertiesButtonClick();
    void dbeId_Natureza_JuridicaPropertiesButtonClick();
    void dbeId_ModalidadePropertiesButtonClick();
    void dbeId_SegmentacaoPropertiesButtonClick();
    // Checks and saves; closes with OK only when both succeed.
    void btnOKClick() override;

    // The record the editors edit (fields named as the Operadora columns).
    TKVMemTable vtTable;

protected:
    void showEvent(QShowEvent *event) override;
    bool FormKeyDown(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void formShow();
    void CarregarComboCompetencias();
    void CarregarTrimestreBase();
    void AvisarTrimestreAnterior(const QString &trimestre);
    void carregarDescricoes();
    void carregarDescricao(QLabel *panel, const char *table, const char *key, const QString &value);
    // Editors to the record and back.
    void gravarEditores();
    void lerEditores();
    QString campo(const char *name) const;
    void setCampo(const char *name, const QVariant &value);
    QString registroDigitado() const;
    QString trimestreEscolhido() const;

    bool m_shown = false;
    QLineEdit *m_dbeIdOperadora = nullptr;
    QToolButton *m_btnOperadoraNuvem = nullptr;
    QLabel *m_imgInfo = nullptr;
    QLineEdit *m_dbeCpfCnpj = nullptr;
    QLineEdit *m_dbeNome = nullptr;
    QLineEdit *m_dbeNomeFantasia = nullptr;
    QLineEdit *m_dbeIdNaturezaJuridica = nullptr;
    QLineEdit *m_dbeIdModalidade = nullptr;
    QLineEdit *m_dbeIdSegmentacao = nullptr;
    QLabel *m_pNaturezaJuridica = nullptr;
    QLabel *m_pModalidade = nullptr;
    QLabel *m_pSegmentacao = nullptr;
    QComboBox *m_dbcTrimestre = nullptr;
    QWidget *m_pAutogestao = nullptr;
    QComboBox *m_dbcSpc = nullptr;
    QCheckBox *m_chkTrimestreAnterior = nullptr;
    QComboBox *m_cbxComboBox1 = nullptr;
    QLabel *m_imgDTRegistro = nullptr;
};
