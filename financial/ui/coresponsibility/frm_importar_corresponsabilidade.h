#pragma once
// "Importar Corresponsabilidade": the file and the options, every line checked into
// the review, and the quarter's rows replaced only after the review is confirmed.
#include "financial/coresponsibility/importar_corresponsabilidade.h"
#include "framework/ui/kv_frm_dialog_wh.h"

#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QRadioButton;
class QToolButton;

class TFrmImportarCorresponsabilidade : public TKVfrmDialogWH {
    Q_OBJECT
public:
    explicit TFrmImportarCorresponsabilidade(QWidget *parent = nullptr);

    // The setting that holds the address of the file layout's help page.
    static const char *ConfiguracaoLayout();
    TImportarCorresponsabilidadeOpcoes Opcoes() const;
    void btnProcurarClick();
    void lblLayoutClick();

    // Shows the review (replaceable by tests); true when the user confirmed it.
    using TRevisar = std::function<bool(TImportarCorresponsabilidade &importacao)>;
    void SetRevisar(TRevisar revisar) { m_revisar = std::move(revisar); }

protected:
    void btnOKClick() override;

private:
    void progresso(int posicao, int total);
    TRevisar m_revisar;
    QLineEdit *m_edtNomeArquivo = nullptr;
    QToolButton *m_btnProcurar = nullptr;
    QLabel *m_lblLayout = nullptr;
    QProgressBar *m_progressBar = nullptr;
    QRadioButton *m_rdgTodos = nullptr;
    QRadioButton *m_rdgAssumida = nullptr;
    QRadioButton *m_rdgTransferida = nullptr;
    QCheckBox *m_chkCabecalho = nullptr;
    QCheckBox *m_chkSomarAutomatico = nullptr;
};
