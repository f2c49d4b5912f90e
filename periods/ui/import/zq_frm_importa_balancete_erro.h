#pragma once
// "Avisos e/ou Erros de Importação": the work table of the trial-balance import
// with the findings of its passes, the errors (which stop the import) and the
// warnings. The user looks for an account, switches between the findings and
// the whole trial balance, prints the findings and, when allowed, continues.
#include "framework/report/kv_report_model.h"
#include "framework/ui/kv_frm_dialog_wh.h"
#include "framework/ui/zq_lista_erros_importacao.h"
#include "periods/import/importa_balancete_execucao.h"
#include "periods/import/zq_importa_balancete.h"

#include <QList>
#include <functional>

class QLabel;
class QPlainTextEdit;
class QRadioButton;
class QStandardItemModel;
class QTableView;
class QPushButton;

class TZQFrmImportaBalanceteErro : public TKVfrmDialogWH, public TZQListaErrosImportacao {
    Q_OBJECT
public:
    explicit TZQFrmImportaBalanceteErro(QWidget *parent = nullptr);

    QString RazaoSocial;
    QString Competencia;
    QString RegistroANS;
    QString CNPJ;
    // The user may continue although the list holds findings.
    bool ContinuaMesmoComErro = false;
    TEdicaoBalancete ZQAppKey = TEdicaoBalancete::Trimestral;
    // What the run says of the file besides the rows of the list (the empty rows it
    // passed over); shown above the grid and printed under the list. Empty: nothing.
    QString Observacao;

    // Reads the work table; done when the window is first shown.
    void Carregar();
    // Moves to the row of exactly that account; false (and the message) when there is none.
    bool Localizar(const QString &conta);
    // The printed list of the findings.
    TKVReportDocument BuildReport() const;
    void Imprimir();

    // Asks the account of "Localizar"; an input box unless replaced (tests).
    std::function<QString()> PerguntarConta;

    enum Coluna { colImagem, colConta, colDescricao, colSaldoInicial, colDebito, colCredito, colSaldoFinal };

protected:
    void showEvent(QShowEvent *event) override;

private:
    void preencher();
    void mostrarAtual();

    QList<TLinhaBalanceteTMP> m_linhas;
    bool m_carregado = false;
    QLabel *m_lblTotalContas = nullptr;
    QLabel *m_lblAvisosErros = nullptr;
    QLabel *m_lblObservacao = nullptr;
    QTableView *m_cxGrid = nullptr;
    QStandardItemModel *m_tbBalancete = nullptr;
    QPlainTextEdit *m_mmErro = nullptr;
    QRadioButton *m_rbAvisosErros = nullptr;
    QRadioButton *m_rbTodos = nullptr;
    QPushButton *m_btnLocalizar = nullptr;
    QPushButton *m_btnImprimir = nullptr;
};
