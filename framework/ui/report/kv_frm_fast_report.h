#pragma once
// "Visualizar Relatório": the modal preview of a report, with page navigation,
// zoom, find, print, save to file and mail in one of the file types.
#include "framework/report/kv_report_lib.h"
#include "framework/report/kv_report_mail.h"

#include <QDialog>
#include <functional>

class QAction;
class QLabel;
class QLineEdit;
class QScrollArea;
class QSpinBox;

// Asks for a page number.
class TKVFrmReportGoPage : public QDialog {
    Q_OBJECT
public:
    explicit TKVFrmReportGoPage(QWidget *parent = nullptr);
    int NumTotalPag = 0;  // in
    int NumActualPag = 0; // out
    QSpinBox *Number() const { return m_number; }
    // OK: a number above NumTotalPag is refused with a message.
    bool Confirm();

protected:
    void showEvent(QShowEvent *event) override;

private:
    QSpinBox *m_number;
};

class TKVfrmFastReport : public QDialog {
    Q_OBJECT
public:
    // The report is not owned. With prepareReport the pages are built at once,
    // otherwise when the window is shown.
    TKVfrmFastReport(QWidget *owner, const TKVReportDocument *report, bool prepareReport);

    TKVReportMailAddress De;
    IKVReportMailClient *ClientSMTP = nullptr; // not owned
    QString NomeArquivo;
    QString Email;

    // Opens the mail window on a prepared message; returns the dialog result.
    // Replaceable for tests.
    std::function<int(const TKVReportMailMessage &, IKVReportMailClient *)> OpenSendMail;
    // Opens a saved file with the program the desktop associates with it.
    std::function<void(const QString &)> OpenFile;

    // Builds the pages again (the progress events disable and enable the actions).
    void Prepare();
    int PageCount() const;
    int CurrentPage() const { return m_page + 1; } // 1-based
    void GoToPage(int page);                       // 1-based; clamped to the pages
    void FirstPage();
    void PriorPage();
    void NextPage();
    void LastPage();
    double Zoom() const { return m_zoom; }
    void SetZoom(double zoom);
    void ZoomIn() { SetZoom(m_zoom + 0.25); }
    void ZoomOut() { SetZoom(m_zoom - 0.25); }
    void Zoom100() { SetZoom(1.0); }
    // Searches from the first page, ignoring case; shows "Texto não encontrado" when absent.
    bool Find(const QString &text);
    // Saves under fileName (the type's extension added unless present) as the
    // typeIndex-th entry of TReportFileTypeList. Returns the file written, or
    // empty after showing the error.
    QString SaveToFile(const QString &fileName, int typeIndex);
    // Mails the report as the type with this description ("PDF", "Excel", "HTML", "Word").
    void MailAs(const QString &description);
    // The go-to-page dialog on the current pages.
    void GoToPageDialog();
    void Print();

    QString StatusText() const;
    QString PageBoxText() const;
    QAction *Action(const QString &name) const; // by object name (alFind, alToFile, ...)
    const TKVReportPages &Pages() const { return m_pages; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    QAction *addAction(const QString &name, const QString &caption, const QString &hint, const QString &picture);
    void setRunning(bool running);
    void showPage();
    void askFind();
    void askSave();
    // The name a save of this type writes: the chosen name with the type's extension.
    static QString fileNameFor(const QString &fileName, int typeIndex);
    TKVReportProgress progress();

    const TKVReportDocument *m_report;
    TKVReportPages m_pages;
    bool m_prepared = false;
    int m_page = 0;
    double m_zoom = 1.25;
    QScrollArea *m_scroll;
    QLabel *m_view;
    QLabel *m_status;
    QLineEdit *m_pageBox;
    std::vector<QAction *> m_runActions; // disabled while the pages are built
};
