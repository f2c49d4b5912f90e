#pragma once
// "Relatório Demonstrativo Cadastral": the tick list of the quarter's registration
// sections and the save of their reports into one PDF file.
#include "framework/ui/kv_frm_dialog_wh.h"

#include <functional>

class QLabel;
class QTreeWidget;
class QTreeWidgetItem;

class TDemonstrativoCadastralView : public TKVfrmDialogWH {
    Q_OBJECT
public:
    explicit TDemonstrativoCadastralView(QWidget *parent = nullptr);

    // The group node "XML Cadastral" and its section nodes ("Municípios de Atuação" last).
    QTreeWidgetItem *Grupo() const;
    QTreeWidgetItem *No(const QString &caption) const;

    // Opens the written file; the desktop's opener unless replaced (tests).
    std::function<void(const QString &)> AbrirArquivo;

protected Q_SLOTS:
    void btnOKClick() override;

private:
    void carregar();
    void propagar(QTreeWidgetItem *item, int coluna);
    QString m_id_Operadora;
    QString m_id_Trimestre;
    bool m_propagando = false;

    QTreeWidget *m_treeListCadastral = nullptr;
    QLabel *m_lblAction = nullptr;
};
