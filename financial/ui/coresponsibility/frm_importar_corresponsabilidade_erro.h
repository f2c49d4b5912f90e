#pragma once
// The review of a co-responsibility import: every line read, filtered to the lines in
// error or all, with the current line's errors and original text; "&Concluir" is
// offered only when no line is in error.
#include "financial/coresponsibility/importar_corresponsabilidade.h"
#include "framework/ui/kv_frm_form.h"

class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;

class TFrmImportarCorresponsabilidadeErro : public TKVfrmForm {
    Q_OBJECT
public:
    explicit TFrmImportarCorresponsabilidadeErro(const TImportarCorresponsabilidade &Importacao, QWidget *parent = nullptr);

    // Warns about the lines in error (switching to them) before the window is shown.
    void Preparar();
    void Filtrar();
    void btnImprimirClick();
    // The lines the grid shows, in order.
    QList<TLinhaImportacaoCorresp> LinhasMostradas() const;

    QTableWidget *cxGridErroCorresponsabilidade = nullptr;
    QPlainTextEdit *memErro = nullptr;
    QPlainTextEdit *memLinha = nullptr;
    QRadioButton *rdgErros = nullptr, *rdgTodos = nullptr;
    QPushButton *btnConcluir = nullptr, *btnCancelar = nullptr, *btnImprimir = nullptr;

private:
    void mostrarAtual();

    const TImportarCorresponsabilidade &m_importacao;
    QList<int> m_indices;
};
