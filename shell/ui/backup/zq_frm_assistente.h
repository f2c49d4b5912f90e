#pragma once
// Pages of a wizard window with the buttons "< &Voltar", "&Próximo >", "&Concluir"
// and "&Cancelar". Descendants add the pages and decide whether a page may be left.
#include "framework/ui/kv_frm_form.h"

#include <functional>

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QStackedWidget;

class TZQFrmAssistente : public TKVfrmForm {
    Q_OBJECT
public:
    explicit TZQFrmAssistente(QWidget *parent = nullptr);

    int PaginaAtual() const;
    void IrPara(int page);
    // Disables (or enables again) the three buttons that leave a page during a run.
    void Executando(bool running);

protected:
    // A page with its title and description; returns the widget to fill.
    QWidget *AdicionarPagina(const QString &title, const QString &description);
    // A page with the caption over a file-name box and its "..." button; the button
    // puts the name that choose returns (given the box's text) in the box, unless empty.
    QLineEdit *AdicionarPaginaArquivo(const QString &title,
                                      const QString &description,
                                      const QString &caption,
                                      std::function<QString(const QString &current)> choose);
    // The page "Concluir": the text over progress, which starts hidden. Returns the text's label.
    QLabel *AdicionarPaginaConcluir(const QString &description, const QString &text, QWidget *progress);
    // A bar that runs without end, "Aguarde...", for work of unknown length.
    QProgressBar *NovaBarraAguarde();
    // A page whose content may be empty turns "&Próximo >" off after IrPara.
    void HabilitarProximo(bool enabled);
    // Warning box with the OK button.
    static int Avisar(const QString &text, const QString &caption);
    // Whether the page may be left forward (checks, messages).
    virtual bool PodeAvancar(int page) { return true; }
    virtual void Concluir() = 0;

private:
    void atualizarBotoes();
    QStackedWidget *m_pages = nullptr;
    QLabel *m_title = nullptr;
    QLabel *m_description = nullptr;
    QStringList m_titles, m_descriptions;
    QPushButton *m_btnVoltar = nullptr;
    QPushButton *m_btnProximo = nullptr;
    QPushButton *m_btnConcluir = nullptr;
    QPushButton *m_btnCancelar = nullptr;
};
