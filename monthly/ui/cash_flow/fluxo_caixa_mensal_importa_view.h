#pragma once
// "Importar Fluxo de Caixa Mensal": the file (';'-separated text or a workbook) whose
// values replace the current monthly period's cash flow. The dialog closes with OK
// only when the import ran to its end; a refused file leaves it open with nothing
// imported.
#include "framework/ui/kv_frm_dialog.h"

#include <QDialog>
#include <functional>

class QCheckBox;
class QLineEdit;
class QRadioButton;
class QToolButton;

class TFluxoCaixaMensalImportaView : public TKVfrmDialog {
    Q_OBJECT
public:
    explicit TFluxoCaixaMensalImportaView(QWidget *parent = nullptr);

    void SetDefaultFolder(const QString &DefaultFolder) { m_defaultFolder = DefaultFolder; }
    // Installation settings holding the addresses of the two layout descriptions.
    static const char *ConfiguracaoLayout(bool excel);
    // "Exibir Layout" of a choice: its configured description, or, without one, the
    // built-in layout window.
    void ExibirLayout(bool excel);
    // The built-in layout window; modal unless replaced (tests).
    std::function<void(QDialog &janela)> MostrarLayout = [](QDialog &janela) { janela.exec(); };

protected:
    void showEvent(QShowEvent *event) override;

protected Q_SLOTS:
    void btnOKClick() override;

private:
    void procurar();

    QString m_defaultFolder;

    QRadioButton *m_rbCSV = nullptr;
    QRadioButton *m_rbExcel = nullptr;
    QLineEdit *m_edtNomeArquivo = nullptr;
    QToolButton *m_btnProcurar = nullptr;
    QCheckBox *m_chkPrimeiraLinhaCabecalho = nullptr;
};
