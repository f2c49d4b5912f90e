#pragma once
// The modal window "Erros e Avisos": one row per alert with its picture, the
// counts of errors and warnings, and Imprimir / OK / Cancelar. OK is disabled
// as soon as the list holds one error.
#include "framework/ui/kv_frm_form.h"
#include "framework/ui/kv_resource_manager.h"

#include <memory>

class QLabel;
class QPushButton;
class QStandardItemModel;
class QStatusBar;
class QTableView;
class TKVAlertList;

class TKVFrmAlertList : public TKVfrmForm {
    Q_OBJECT
public:
    // "Imprimir" prints through the service KVFrameworkServices::ImprimirAlertas.
    explicit TKVFrmAlertList(QWidget *parent = nullptr);
    ~TKVFrmAlertList() override;

    // Not owned; an empty list is used when none is given.
    void SetAlertlist(const TKVAlertList *list) { m_list = list; }
    void SetShowErrorCode(bool value) { m_showErrorCode = value; }
    void SetReportTitle(const QString &value) { m_reportTitle = value; }
    QString ReportTitle() const { return m_reportTitle; }
    void SetMsgHeader(const QString &msgHeader);

    enum Column { colImagem = 0, colCodigoErro = 1, colDescricao = 2 };

protected:
    void showEvent(QShowEvent *event) override;

private Q_SLOTS:
    void alContinuarExecute();
    void alCancelarExecute();
    void alImprimirExecute();

private:
    void fill();
    const TKVAlertList *m_list = nullptr;
    std::unique_ptr<TKVAlertList> m_emptyList;
    bool m_showErrorCode = false;
    QString m_reportTitle;
    TKVImageList m_images;
    TKVResourceManager m_resources;
    bool m_filled = false;
    QLabel *m_cxImage = nullptr;
    QLabel *m_lblAviso = nullptr;
    QTableView *m_cxGridAlertListView = nullptr;
    QStandardItemModel *m_tbTemp = nullptr;
    QLabel *m_lblErrorsCount = nullptr;
    QLabel *m_lblWarningsCount = nullptr;
    QPushButton *m_btnImprimir = nullptr;
    QPushButton *m_btnOk = nullptr;
    QPushButton *m_btnCancel = nullptr;
};
