#pragma once
// "Importar Balancete Mensal": the trial-balance import wizard run for the current
// monthly period, the engine and its error window in the monthly edition; the
// monthly XML file as the third source, whose pages of preview and options are
// skipped. The options come from the options row of the quarter open in the program.
#include "periods/ui/import/zq_frm_importa_balancete.h"

class TBalanceteMensalImportaView : public TZQFrmImportaBalancete {
    Q_OBJECT
public:
    explicit TBalanceteMensalImportaView(QWidget *parent = nullptr);

    // Installation settings holding the addresses of the three layout descriptions.
    static const char *ConfiguracaoLayoutMensal(TTipoArquivo tipo);
    void ExibirLayout(TTipoArquivo tipo) override;

protected:
    void showEvent(QShowEvent *event) override;
};
