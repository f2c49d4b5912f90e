#pragma once
// "Importar Arquivo XML Financeiro": the wizard that lists the financial XML files of a
// folder with their operator and quarter, lets the user mark files of the current
// operator and imports the marked ones one after the other under a progress window.
// After a failed run it stays open with its buttons back; the files imported before the
// failing one stay imported.
#include "xml/import/importa_xml_financeiro.h"

#include <QWizard>
#include <functional>
#include <memory>
#include <vector>

class QCheckBox;
class QLabel;
class QLineEdit;
class QStatusBar;
class QTableWidget;
class QToolButton;
class QWidget;
class TKVFrmProgress;

class TImportaXMLFinanceiroView : public QWizard {
    Q_OBJECT
public:
    enum Pagina { dxWizardSelecionar, dxWizardConfirmar, dxWizardConcluir };
    enum Coluna { ColumnMarcado, ColumnTrimestre, ColumnRegistroANs, ColumnNomeArquivo, ColumnArquivoValido, ColumnCNPJ };

    explicit TImportaXMLFinanceiroView(QWidget *parent = nullptr);
    ~TImportaXMLFinanceiroView() override;

    // The folder dialog; replaced by the tests.
    std::function<QString(const QString &atual)> SelecionarPasta;

    // The listed files in the grid's order.
    const std::vector<TArquivoXMLFinanceiro> &Arquivos() const { return FArquivos; }
    // The paths of the marked rows, in the grid's order.
    QStringList Marcados() const;

    bool validateCurrentPage() override;
    void done(int result) override;

    QLineEdit *edtPathXml = nullptr;
    QToolButton *btnPathXml = nullptr;
    QTableWidget *cxGridView = nullptr;
    QCheckBox *cbxTodos = nullptr;
    QStatusBar *stbStatus = nullptr;
    QWidget *pnlProgress = nullptr;
    QLabel *lblAviso = nullptr;
    QLabel *lblConcluir = nullptr;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void edtPathXmlPropertiesButtonClick();
    void listarPasta(const QString &pasta);
    void cbxTodosClick(bool marcado);
    void concluir();
    void mostrarRotulos(bool visiveis);

    std::vector<TArquivoXMLFinanceiro> FArquivos;
    int FQtdMarcado = 0;
    bool m_executando = false;
    bool m_mostrada = false;
};
