#pragma once
// The dialog in which the user picks the working operator and quarter from
// those stored in the database, filters the list, deletes a stored quarter or
// creates a new one. The choice goes to the application variables and to row
// 1 of table Opcao. The caller sets FFrmNovo (class name of the new-period
// dialog), runs exec() (1 = a selection was made) and reads m_excluiuAtual.
#include "framework/ui/kv_frm_dialog_wh.h"
#include "shell/core/zq_sel_operadora_competencia.h"

#include <vector>

class QComboBox;
class QPushButton;
class QRadioButton;
class QStandardItemModel;
class TKVGridView;
class TKVFieldList;

class TZQFrmSelOperadoraCompetencia : public TKVfrmDialogWH {
    Q_OBJECT
    Q_PROPERTY(QString FFrmNovo READ FrmNovo WRITE SetFrmNovo)
    Q_PROPERTY(bool FExcluiuAtual READ ExcluiuAtual)
public:
    explicit TZQFrmSelOperadoraCompetencia(QWidget *parent = nullptr);
    ~TZQFrmSelOperadoraCompetencia() override;

    QString FrmNovo() const { return FFrmNovo; }
    void SetFrmNovo(const QString &value) { FFrmNovo = value; }
    bool ExcluiuAtual() const { return m_excluiuAtual; }

    // The row of the list shown in the grid (OperadoraID, Nome, Trimestre, CNPJ).
    using TLinha = TZQSelOperadoraCompetencia::TLinha;
    // The rows the grid shows, in order, and the focused one (nullptr when none).
    std::vector<TLinha> LinhasVisiveis() const;
    const TLinha *LinhaAtual() const;
    // Focuses the shown row of that operator and quarter; false when not shown.
    bool Posicionar(const QString &operadoraID, const QString &trimestre);

    void AplicarFiltro();
    // Stores the focused row as the selection; false (after a warning) when the list is empty.
    bool alSelecionarExecute();
    void alExcluirExecute();
    void btnNovoClick();

protected:
    void showEvent(QShowEvent *event) override;
    void btnOKClick() override;
    bool FormKeyDown(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void formShow();
    void carregarLista();
    void carregarCombos();
    void atualizarAcoes();
    void rbnEspecificarClick();
    QString textoPeriodo(const QString &trimestre) const;

    QString FFrmNovo;
    bool m_excluiuAtual = false;
    QString m_descricaoTrimestre;
    TZQSelOperadoraCompetencia m_selecao;
    bool m_shown = false;
    std::vector<TLinha> m_lista;
    std::vector<int> m_visiveis;
    QStandardItemModel *m_model = nullptr;
    QComboBox *m_cbxOperadora = nullptr;
    QComboBox *m_cbxTrimestre = nullptr;
    QRadioButton *m_rbn4Ultimos = nullptr;
    QRadioButton *m_rbn8Ultimos = nullptr;
    QRadioButton *m_rbnTodos = nullptr;
    QRadioButton *m_rbnEspecificar = nullptr;
    QPushButton *m_btnNovo = nullptr;
    QPushButton *m_btnExcluir = nullptr;
    TKVGridView *m_cxGridSelecionarTrimestre = nullptr;
};
