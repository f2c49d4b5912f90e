#pragma once
// Shows an HTML receipt of the regulator. The page is shown by a text browser,
// which runs no script and follows no link; its print link and the "Imprimir"
// action print only through the print dialog.
#include "framework/ui/kv_frm_form.h"

#include <functional>

class QAction;
class QLineEdit;
class QPrintDialog;
class QPrinter;
class QTextBrowser;
class QUrl;

class TFrmVisualizaRecibo : public TKVfrmForm {
    Q_OBJECT
    Q_PROPERTY(QString FileName READ FileName WRITE SetFileName)
public:
    explicit TFrmVisualizaRecibo(QWidget *parent = nullptr);

    // Full path of the receipt; shown when the window is shown.
    QString FileName() const { return m_fileName; }
    void SetFileName(const QString &fileName) { m_fileName = fileName; }

    // Runs the print dialog (the window's own by default; tests answer it).
    std::function<int(QPrintDialog &)> ExecutarDialogoImpressao;
    // Asks with the print dialog and prints the page when the user confirms.
    void Imprimir();
    // Pages sent to a printer by this window (each after a confirmed dialog).
    int Impressoes() const { return m_impressoes; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void linkClicado(const QUrl &url);
    void Carregar();

    QString m_fileName;
    int m_impressoes = 0;

    QTextBrowser *m_webBrowser = nullptr;
    QLineEdit *m_edtArquivo = nullptr;
    QAction *m_actImprimir = nullptr;
    QAction *m_actFechar = nullptr;
};
