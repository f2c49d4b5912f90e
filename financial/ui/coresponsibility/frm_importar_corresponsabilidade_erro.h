#pragma once
// The review of a co-responsibility import: every line read, filtered to the lines in
// error or all, with the current line's errors and original text; "&Concluir" is
// offered only when no line is in error.
#include "financial/coresponsibility/importar_corresponsabilidade.h"
#include "framework/ui/kv_frm_form.h"
#include "framework/ui/zq_lista_erros_importacao.h"

class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;

class TFrmImportarCorresponsabilidadeErro : public TKVfrmForm, public TZQListaErrosImportacao {
    Q_OBJECT
public:
    explicit TFrmImportarCorresponsabilidadeErro(const TImportarCorresponsabilidade &Importacao,
                                                 QWidget *parent = nullptr);

    // Warns about the lines in error (switching to them) before the window is shown.
    void Preparar();
    void Filtrar();
    void btnImprimirClick();
    // The lines the grid shows, in order.
    QList<TLinhaImportacaoCorresp> LinhasMostradas() const;

private:
    void mostrarAtual();

    const TImportarCorresponsabilidade &m_importacao;
    QList<int> m_indices;
    QRadioButton *m_rdgErros = nullptr;
    QRadioButton *m_rdgTodos = nullptr;
    QTableWidget *m_cxGridErroCorresponsabilidade = nullptr;
    QPlainTextEdit *m_memErro = nullptr;
    QPlainTextEdit *m_memLinha = nullptr;
    QPushButton *m_btnImprimir = nullptr;
    QPushButton *m_btnConcluir = nullptr;
    QPushButton *m_btnCancelar = nullptr;
};
