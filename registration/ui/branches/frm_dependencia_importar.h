#pragma once
// "Dependências - Importar": the wizard that picks a branch file and replaces the
// quarter's branches with it; the file's errors are listed and nothing changes.
#include <QWizard>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

class TFrmDependenciaImportar : public QWizard {
    Q_OBJECT
public:
    explicit TFrmDependenciaImportar(QWidget *parent = nullptr);

    QLineEdit *edtNomeArquivo = nullptr;
    QPushButton *btnArquivo = nullptr;
    QCheckBox *chkCabecalho = nullptr;
    QLabel *lblLayout = nullptr; // "Exibir Layout"

    bool validateCurrentPage() override;

    // Shows the file's errors; the import-error window unless replaced (tests).
    std::function<void(class TImportaDependencia &)> MostrarErros;
};
