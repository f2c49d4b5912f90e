#pragma once
// "Exportar Balancete Mensal": the export dialog of the trial balance run on the
// current monthly period; it stays open for another export until closed.
#include "periods/ui/quarterly/frm_exportar_balancete.h"

class TBalanceteMensalExportaView : public TFrmExportarBalancete {
    Q_OBJECT
public:
    explicit TBalanceteMensalExportaView(QWidget *parent = nullptr);
};
