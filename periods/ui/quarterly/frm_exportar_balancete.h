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

    QRadioButton *rbExcel = nullptr;
    QRadioButton *rbCSV = nullptr;
    QRadioButton *rbHTML = nullptr;
    QCheckBox *chkAbrir = nullptr;

protected Q_SLOTS:
    void btnOKClick() override;
};
