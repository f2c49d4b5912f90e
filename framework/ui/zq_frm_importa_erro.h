#pragma once
// "Erros de Importação": the findings of an import, one row per entry, with
// the message and the original line of the selected entry below. The user
// prints the list or opens the imported file in the text editor at the line
// of the selected entry.
#include "framework/report/kv_report_model.h"
#include "framework/ui/kv_frm_form.h"
#include "framework/ui/kv_resource_manager.h"
#include "framework/ui/zq_lista_erros_importacao.h"

#include <functional>

class QAction;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QStandardItemModel;
class QTableView;
class QToolBar;
class TZQImportaErro;

class TZQFrmImportaErro : public TKVfrmForm, public TZQListaErrosImportacao {
    Q_OBJECT
public:
    explicit TZQFrmImportaErro(QWidget *parent = nullptr);
    ~TZQFrmImportaErro() override;

    // Set before showing. The list is not owned.
    QString TituloRelatorio;
    TZQImportaErro *ImportaErro = nullptr;
    QString FileName;

    // The printed list of the entries, in their order.
    TKVReportDocument BuildReport() const;
    // Opens the text editor on a file at a line; the editor window unless replaced.
    std::function<void(const QString &fileName, int line)> OpenEditor;

    // The commands of the tool bar and the grid's pop-up menu.
    void AbrirArquivo();
    void Imprimir();
    void Fechar();

    enum Column { colTipo = 0, colLinha = 1, colConteudo = 2 };

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void fill();
    void showCurrent();
    QString messageAt(int row) const;

    TKVImageList m_images;
    TKVResourceManager m_resources;
    QMenu *m_popup = nullptr;
    bool m_filled = false;
    QAction *m_acAbrirArquivo = nullptr;
    QAction *m_acImprimir = nullptr;
    QAction *m_acFechar = nullptr;
    QTableView *m_cxGrid = nullptr;
    QStandardItemModel *m_tbErros = nullptr;
    QPlainTextEdit *m_mmMensagem = nullptr;
    QPlainTextEdit *m_mmConteudo = nullptr;
    QLabel *m_lblTotalErros = nullptr;
    QLabel *m_lblTotalAvisos = nullptr;
};
