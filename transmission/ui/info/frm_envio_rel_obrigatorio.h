#pragma once
// "Quais relatórios devo entregar antes do envio ?": the reports due before the
// financial filing, per quarter, with the current quarter's column marked.
#include "framework/ui/kv_frm_dialog_wh.h"

class QStandardItemModel;
class QTableView;

class TFrmEnvioRelObrigatorio : public TKVfrmDialogWH {
    Q_OBJECT
public:
    // The quarter is the application's (id_trimestre) unless one is given.
    explicit TFrmEnvioRelObrigatorio(QWidget *parent = nullptr, const QString &trimestre = QString());

    // Column of the current quarter (1 for "1T" ... 4 for "4T"; -1 for none).
    int ColunaAtual() const { return m_colunaAtual; }

    // The colour of the current quarter's column.
    static QColor CorTrimestreAtual();

private:
    int m_colunaAtual = -1;

    QStandardItemModel *m_mtRelatorios = nullptr;
    QTableView *m_grdRelatorios = nullptr;
};
