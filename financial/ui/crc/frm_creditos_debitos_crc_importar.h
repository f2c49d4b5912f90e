#pragma once
// "Créditos e Débitos CRC - Importar": the wizard that picks a ';'-separated file and
// replaces the quarter's parcel-1 rows with it. A file with failing lines is listed in
// the error window and changes nothing; the wizard then stays on its last page.
#include <QWizard>

#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TImportaCreditosDebitosCRC;

class TFrmCreditosDebitosCRCImportar : public QWizard {
    Q_OBJECT
public:
    explicit TFrmCreditosDebitosCRCImportar(QWidget *parent = nullptr);

    QLineEdit *edtNomeArquivo = nullptr;
    QPushButton *btnArquivo = nullptr;
    QCheckBox *chkCabecalho = nullptr;
    QLabel *lblExibirLayout = nullptr;

    bool validateCurrentPage() override;

    // Shows the failing lines; the import-error window unless replaced (tests).
    std::function<void(TImportaCreditosDebitosCRC &)> MostrarErros;
    // The file layout "Exibir Layout" shows.
    static QString TextoLayout();

private:
    bool importar(const QString &nome);
};
