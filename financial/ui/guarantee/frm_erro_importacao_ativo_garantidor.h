#pragma once
// "Erros de Importação dos Ativos Garantidores": one row per line of the file with
// alerts, the line's fields under the layout's titles and the texts of its alerts;
// all, only errors or only warnings. A line with any error counts as an error row.
#include "framework/ui/kv_frm_dialog_wh.h"

#include <QString>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;
class QSortFilterProxyModel;
class QStandardItemModel;
class QTableView;
class TKVAlertList;

class TFrmErroImportacaoAtivoGarantidor : public TKVfrmDialogWH {
    Q_OBJECT
public:
    // The layout text of the import ("Linha;RGI;...") and its alerts (not owned).
    TFrmErroImportacaoAtivoGarantidor(const QString &LayoutImportacao, const TKVAlertList &AlertList,
                                      QWidget *parent = nullptr);

    // Rows the filter in force shows.
    int m_rowCount = 0;
    int m_qtdErro = 0;
    int m_qtdAviso = 0;

    // Fills the table from the alerts (done when the window is shown).
    void Carregar();
    int LinhasMostradas() const;
    // The field (0 Imagem, 1 Linha, 2.. the layout's columns, then LinhaConteudo and Erro) of a shown row.
    QString Valor(int linha, int coluna) const;

    QRadioButton *rbTodos = nullptr;
    QRadioButton *rbErros = nullptr;
    QRadioButton *rbAvisos = nullptr;
    QTableView *cxGrid = nullptr;
    QStandardItemModel *tbErros = nullptr;
    QSortFilterProxyModel *filtro = nullptr;
    QLineEdit *edtConteudoOriginal = nullptr;
    QPlainTextEdit *memErro = nullptr;
    QLabel *lblErros = nullptr;
    QLabel *lblAvisos = nullptr;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void filtrar();
    void mostrarAtual();

    QString m_layoutImportacao;
    const TKVAlertList &m_alertList;
    bool m_carregado = false;
};
