#pragma once
// What the import wizards that show the first lines of the file before importing it
// have in common: the format choices each with its "Exibir Layout" link, the file name
// with its "..." button, the preview page, the last page that receives the progress
// window, and the buttons locked while the import runs. Each wizard keeps its texts,
// its pages, its checks and the import itself.
#include "framework/files/kv_types.h"

#include <QString>
#include <QWizard>

class QBoxLayout;
class QGroupBox;
class QHBoxLayout;
class QLineEdit;
class QRadioButton;
class QToolButton;
class TKVFrmPreview;

class TZQWizardImportaPrevia : public QWizard {
    Q_OBJECT
public:
    QString NomeArquivo() const;
    void SetNomeArquivo(const QString &nome);
    // Opens the description of a format's layout.
    virtual void ExibirLayout(TTipoArquivo tipo) = 0;
    // Finishing on the last page runs the import; nothing closes while it runs.
    // Otherwise it closes with mrOk or mrCancel, cancelling without the checks of
    // "Próximo".
    void done(int result) override;

protected:
    // The title, the look and the size every import wizard has.
    TZQWizardImportaPrevia(const QString &titulo, QWidget *parent);

    // A page's title, subtitle and picture (none when the picture is unknown).
    static QWizardPage *ConfigurarPagina(QWizardPage *pagina, const QString &titulo, const QString &descricao,
                                         const QString &imagem);
    // A format choice with its link beside it, one row of the group.
    QRadioButton *AdicionarFormato(QGroupBox *grupo, QBoxLayout *linhas, const QString &texto, TTipoArquivo tipo);
    // Another choice asks for another file.
    void LimparArquivoAoEscolher(QRadioButton *escolha);
    // The file name and its "..." button, which runs Procurar.
    QHBoxLayout *CriarLinhaArquivo(QWidget *pagina);
    virtual void Procurar() = 0;
    // The preview docked in its page, the page set as id.
    void CriarPaginaPreview(QWizardPage *pagina, int id);
    TKVFrmPreview *Preview() const { return m_frmPreview; }
    // "Concluir", with the panel that receives the progress window, set as id.
    void CriarPaginaConcluir(int id);
    QWidget *PainelProgresso() const { return m_pnProgresso; }
    // The import, run by finishing on the last page.
    virtual void Concluir() = 0;
    // While the import runs the buttons are locked and the wizard does not close.
    void SetExecutando(bool executando);
    bool Executando() const { return m_executando; }

    // Reached by the editions of a wizard.
    QLineEdit *m_edtNomeArquivo = nullptr;

private:
    QToolButton *m_btnProcurar = nullptr;
    TKVFrmPreview *m_frmPreview = nullptr;
    QWidget *m_pnProgresso = nullptr;
    int m_idConcluir = -1;
    bool m_executando = false;
};
