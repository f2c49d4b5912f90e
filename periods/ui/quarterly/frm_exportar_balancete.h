#pragma once
// "Exportar Balancete": the file type, the file chosen in a save dialog, the export of
// ExportarBalancete and, when asked, the file opened with its program.
#include "framework/ui/kv_frm_dialog_wh.h"
#include "periods/quarterly/exportar_balancete.h"

#include <functional>

class QCheckBox;
class QRadioButton;

class TFrmExportarBalancete : public TKVfrmDialogWH {
    Q_OBJECT
public:
    explicit TFrmExportarBalancete(QWidget *parent = nullptr);

    TTipoExportacao Tipo() const;
    // Opens the exported file; the desktop's opener unless replaced (tests).
    std::function<bool(const QString &)> AbrirArquivo;
    // What is exported and the name proposed for it; the current quarter's trial
    // balance unless replaced (the monthly edition's dialog).
    std::function<QString()> NomeProposto;
    std::function<void(TTipoExportacao, const QString &)> Exportar;
    // Closes after an export; otherwise it stays open for another one.
    bool FecharAposExportar = true;

protected Q_SLOTS:
    void btnOKClick() override;

protected:
    // Checked from the start by the monthly edition.
    QCheckBox *m_chkAbrir = nullptr;

private:
    QRadioButton *m_rbExcel = nullptr;
    QRadioButton *m_rbCSV = nullptr;
    QRadioButton *m_rbHTML = nullptr;
};
