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

    QLineEdit *dbeId_Operadora = nullptr;
    QToolButton *btnOperadoraNuvem = nullptr;
    QLabel *imgInfo = nullptr;
    QLineEdit *dbeCpf_Cnpj = nullptr;
    QLineEdit *dbeNome = nullptr;
    QLineEdit *dbeNome_Fantasia = nullptr;
    QLineEdit *dbeId_Natureza_Juridica = nullptr;
    QLineEdit *dbeId_Modalidade = nullptr;
    QLineEdit *dbeId_Segmentacao = nullptr;
    QLabel *PNatureza_Juridica = nullptr;
    QLabel *PModalidade = nullptr;
    QLabel *PSegmentacao = nullptr;
    QComboBox *dbcTrimestre = nullptr;
    QWidget *PAutogestao = nullptr;
    QComboBox *dbcSpc = nullptr;
    QCheckBox *chkTrimestre_Anterior = nullptr;
    QComboBox *cbxComboBox1 = nullptr;
    QLabel *imgDTRegistro = nullptr;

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
};
