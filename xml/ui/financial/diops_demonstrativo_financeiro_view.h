#pragma once
// Prints the financial statement of the current quarter into one PDF file: the
// user ticks the quadros of the "XML Financeiro" group, and the report of every
// ticked quadro that has data is appended, in tree order. The PDF is written under
// a temporary name and replaces the chosen file only when complete; a ticked
// quadro whose report this version does not build stops the run before anything
// is written.
#include "framework/ui/kv_frm_dialog_wh.h"
#include "framework/ui/kv_resource_manager.h"

#include <QString>
#include <functional>
#include <memory>
#include <vector>

class QLabel;
class QTreeWidget;
class QTreeWidgetItem;
class TFOLTRAMenu;
class TRptModule;

class TDemonstrativoFinanceiroView : public TKVfrmDialogWH {
    Q_OBJECT
public:
    explicit TDemonstrativoFinanceiroView(QWidget *parent = nullptr);
    ~TDemonstrativoFinanceiroView() override;

    // One report module a quadro adds, and when its report goes in.
    struct TPasso {
        QString Modulo;
        std::function<bool(const TRptModule &)> Incluir;
    };
    // The modules of a quadro (its TQuadroDIOPS ordinal) for the quarter, in order;
    // none for a quadro that adds nothing (or not for this kind of operator).
    static std::vector<TPasso> PassosDoQuadro(int quadro, const QString &trimestre, bool eAdmBeneficio);

    // The file proposed by the save dialog.
    QString NomeArquivoProposto() const;

protected:
    void showEvent(QShowEvent *event) override;

protected Q_SLOTS:
    void btnOKClick() override;

private:
    void FormShow();
    void ColumnCheckFinaneiroPropertiesChange(QTreeWidgetItem *item, int column);
    // The quadro ordinals of the ticked rows, in tree order.
    std::vector<int> QuadrosMarcados() const;
    bool AlgumMarcado() const;
    void GerarPDF();

    QString m_id_Operadora;
    QString m_id_Trimestre;
    bool m_eadmBeneficio = false;
    bool m_mostrado = false;
    bool m_propagando = false;
    TKVImageList m_imageList;
    std::shared_ptr<TFOLTRAMenu> m_foltraMenu;

    QTreeWidget *m_treeListFinanceiro = nullptr;
    QLabel *m_lblAction = nullptr;
};
