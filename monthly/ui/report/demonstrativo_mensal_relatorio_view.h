#pragma once
// "Relatório Demonstrativo da Competência Mensal": the monthly reports the user
// checks, saved as one PDF file (TDemonstrativoMensal) under a name asked in a save
// dialog. The dialog stays open while it works and after a failure.
#include "framework/ui/kv_frm_dialog.h"

#include <functional>

class QCheckBox;
class QLabel;

class TDemonstrativoMensalRelatorioView : public TKVfrmDialog {
    Q_OBJECT
public:
    explicit TDemonstrativoMensalRelatorioView(QWidget *parent = nullptr);

    // Asks for the PDF file; empty when the user gives none or keeps an existing file.
    QString GetFileName();
    // Opens the saved file; the desktop's opener unless replaced (tests).
    std::function<bool(const QString &)> AbrirArquivo;

protected:
    void showEvent(QShowEvent *event) override;

protected Q_SLOTS:
    void btnOKClick() override;

private:
    QLabel *m_lblMarque = nullptr;
    QCheckBox *m_chkBalancete = nullptr;
    QCheckBox *m_chkFluxoCaixa = nullptr;
    // Never shown: no report stands behind it.
    QCheckBox *m_chkInformacoes = nullptr;
};
