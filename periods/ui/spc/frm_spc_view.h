#pragma once
// "SPC4 Dígitos até 2009": the correspondence table from SPC accounts to the
// regulator's 4-digit accounts, with its inclusion, edit, deletion, search by ANS
// account and replacement by the standard correspondence.
#include "framework/ui/kv_frm_form.h"
#include "periods/spc/spc_de_para.h"

#include <QList>

class QAction;
class QStandardItemModel;
class QToolBar;
class TKVGridView;

class TFrmSPCView : public TKVfrmForm {
    Q_OBJECT
public:
    explicit TFrmSPCView(QWidget *parent = nullptr);

    // Reads the table again and selects the row of that SPC account (the first row
    // when it is not there).
    void Abrir(const QString &contaSPC = QString());
    // The row selected; -1 when the table is empty.
    int LinhaAtual() const;
    const QList<TDeParaLinha> &Linhas() const { return m_linhas; }

    void alIncluirExecute();
    void alEditarExecute();
    void alExcluirExecute();
    // With the typed ANS account; empty asks for it.
    void alLocalizarExecute(const QString &contaANS = QString());
    void alDeParaModeloExecute();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void editar(const TDeParaLinha &linha, bool novo);
    void selecionar(int linha);
    QStandardItemModel *m_modelo = nullptr;
    QList<TDeParaLinha> m_linhas;
    bool m_aberto = false;
    QToolBar *m_barTools = nullptr;
    QAction *m_alIncluir = nullptr;
    QAction *m_alEditar = nullptr;
    QAction *m_alExcluir = nullptr;
    QAction *m_alLocalizar = nullptr;
    QAction *m_alDeParaModelo = nullptr;
    TKVGridView *m_cxGrid = nullptr;
};
