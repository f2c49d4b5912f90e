#pragma once
// "Ativo Garantidor - Importação": the wizard of the guarantee-asset import. The kind
// of asset, the file format and the file, a look at the first lines under the layout
// of the kind, then the import under its progress window docked in the last page;
// lines with alerts are listed by the alert window and change nothing.
#include "financial/guarantee/ativo_garantidor_importa.h"
#include "framework/ui/zq_wizard_importa_previa.h"

#include <functional>

class QRadioButton;

class TfrmAtivoGarantidorImporta : public TZQWizardImportaPrevia {
    Q_OBJECT
public:
    enum Pagina { pgInicial, pgEscolherArquivo, pgPreview, pgConcluir };

    explicit TfrmAtivoGarantidorImporta(QWidget *parent = nullptr);
    ~TfrmAtivoGarantidorImporta() override;

    // The layout texts of the two kinds (titles of the preview and of the alert list).
    static QString Layout(TTipoAtivo tipo);
    // Excel when "Excel" is checked, text when "CSV" is, unknown otherwise.
    TTipoArquivo TipoArquivo() const;
    TTipoAtivo m_tipoAtivo = TTipoAtivo::taImobiliario;
    QString m_layoutImportacao;
    bool m_hasError = false;

    // Shows the alerts of a refused file; the alert window unless replaced (tests).
    TAtivoGarantidorImporta::TMostrarAlertas MostrarErros;
    // Opens a layout page (link key 110 for text, 111 for Excel) in the browser; while
    // the link catalogue has no address for it, shows the layout this import reads the
    // chosen kind with (TAtivoGarantidorImporta::LayoutArquivo).
    void ExibirLayout(TTipoArquivo tipo) override;
    // Shows the layout window; exec() unless replaced (tests).
    std::function<void(QDialog &janela)> MostrarLayout = [](QDialog &janela) { janela.exec(); };
    void btnProcurarClick();

    bool validateCurrentPage() override;

protected:
    void Procurar() override { btnProcurarClick(); }
    void Concluir() override;

private:
    bool verificarArquivo();
    void montarPreview();

    QRadioButton *m_rbImobiliario = nullptr;
    QRadioButton *m_rbInvestimento = nullptr;
    QRadioButton *m_rbCSV = nullptr;
    QRadioButton *m_rbExcel = nullptr;
};
