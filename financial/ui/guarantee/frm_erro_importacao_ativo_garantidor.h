#pragma once
// "Erros de Importação dos Ativos Garantidores": one row per line of the file with
// alerts, the line's fields under the layout's titles and the texts of its alerts;
// all, only errors or only warnings. A line with any error counts as an error row.
#include "framework/ui/kv_frm_dialog_wh.h"
#include "framework/ui/zq_lista_erros_importacao.h"

#include <QString>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;
class QSortFilterProxyModel;
class QStandardItemModel;
class QTableView;
class TKVAlertList;

class TFrmErroImportacaoAtivoGarantidor : public TKVfrmDialogWH, public TZQListaErrosImportacao {
    Q_OBJECT
public:
    // The layout text of the import ("Linha;RGI;...") and its alerts (not owned).
    TFrmErroImportacaoAtivoGarantidor(const QString &LayoutImportacao,
                                      const TKVAlertList &AlertList,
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

protected:
    void showEvent(QShowEvent *event) override;

private:
    void filtrar();
    void mostrarAtual();

    QString m_layoutImportacao;
    const TKVAlertList &m_alertList;
    bool m_carregado = false;
    QRadioButton *m_rbTodos = nullptr;
    QRadioButton *m_rbErros = nullptr;
    QRadioButton *m_rbAvisos = nullptr;
    QTableView *m_cxGrid = nullptr;
    QStandardItemModel *m_tbErros = nullptr;
    QSortFilterProxyModel *m_filtro = nullptr;
    QLineEdit *m_edtConteudoOriginal = nullptr;
    QPlainTextEdit *m_memErro = nullptr;
    QLabel *m_lblErros = nullptr;
    QLabel *m_lblAvisos = nullptr;
};
