#pragma once
// What the import wizards that show the first lines of the file before importing it
// have in common: the format choices each with its "Exibir Layout" link, the file name
// with its "..." button, the preview page, the last page that receives the progress
// window, and the buttons locked while the import runs. Each wizard keeps its texts,
// its pages, its checks and the import itself.
#include "framework/files/kv_types.h"
#include "framework/ui/zq_wizard_importacao.h"

#include <QString>

class QBoxLayout;
class QGroupBox;
class QHBoxLayout;
class QLineEdit;
class QRadioButton;
class QToolButton;
class TKVFrmPreview;

class TZQWizardImportaPrevia : public TZQWizardImportacao {
    Q_OBJECT
public:
    QString NomeArquivo() const;
    void SetNomeArquivo(const QString &nome);
    // Opens the description of a format's layout.
    virtual void ExibirLayout(TTipoArquivo tipo) = 0;

protected:
    // The title, the look and the size every import wizard has.
    TZQWizardImportaPrevia(const QString &titulo, QWidget *parent);

    // A page's title, subtitle and picture (none when the picture is unknown).
    static QWizardPage *
    ConfigurarPagina(QWizardPage *pagina, const QString &titulo, const QString &descricao, const QString &imagem);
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
    // "Concluir", with the panel that receives the progress window, set as id: finishing
    // there runs Concluir.
    void CriarPaginaConcluir(int id);
    QWidget *PainelProgresso() const { return m_pnProgresso; }
    // While the import runs the buttons are locked too.
    void SetExecutando(bool executando) override;

    // Reached by the editions of a wizard.
    QLineEdit *m_edtNomeArquivo = nullptr;

private:
    QToolButton *m_btnProcurar = nullptr;
    TKVFrmPreview *m_frmPreview = nullptr;
    QWidget *m_pnProgresso = nullptr;
};
