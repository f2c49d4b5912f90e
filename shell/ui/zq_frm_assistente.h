#pragma once
// Pages of a wizard window with the buttons "< &Voltar", "&Próximo >", "&Concluir"
// and "&Cancelar". Descendants add the pages and decide whether a page may be left.
#include "framework/ui/kv_frm_form.h"

class QLabel;
class QPushButton;
class QStackedWidget;

class TZQFrmAssistente : public TKVfrmForm {
    Q_OBJECT
public:
    explicit TZQFrmAssistente(QWidget *parent = nullptr);

    QPushButton *btnVoltar = nullptr;
    QPushButton *btnProximo = nullptr;
    QPushButton *btnConcluir = nullptr;
    QPushButton *btnCancelar = nullptr;

    int PaginaAtual() const;
    void IrPara(int page);
    // Disables (or enables again) the three buttons that leave a page during a run.
    void Executando(bool running);

protected:
    // A page with its title and description; returns the widget to fill.
    QWidget *AdicionarPagina(const QString &title, const QString &description);
    // Whether the page may be left forward (checks, messages).
    virtual bool PodeAvancar(int page) { return true; }
    virtual void Concluir() = 0;

private:
    void atualizarBotoes();
    QStackedWidget *m_pages = nullptr;
    QLabel *m_title = nullptr;
    QLabel *m_description = nullptr;
    QStringList m_titles, m_descriptions;
};
