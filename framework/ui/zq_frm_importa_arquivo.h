#pragma once
// What the import dialogs and wizards of one ';'-separated file have in common: the file
// name with its "..." button, the optional "first line is a header" box, the link to the
// file's layout and the check of the name before the import runs. Each window keeps its
// captions, the page its link opens and the import itself.
#include "framework/ui/kv_frm_dialog_wh.h"

#include <QSize>
#include <QString>
#include <QWizard>
#include <utility>

class QCheckBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class TZQImportaErro;

// The captions and the file dialog of one import window, in this order.
struct TZQImportaArquivoTextos {
    enum class TPasta { Nenhuma, Documentos, Programa }; // where the file dialog starts

    QString Nome, Titulo; // the window's object name and title
    QSize Tamanho;
    QString Cabecalho;                        // the header text (dialog) or the welcome page's subtitle (wizard)
    QString Layout;                           // the link's text, with its <a> tag
    QString PrimeiraLinha, NomePrimeiraLinha; // the "first line is a header" box; none when empty
    QString Filtro, Extensao;
    TPasta Pasta = TPasta::Nenhuma;
    QString TituloAbrir;
    bool AbrirNoNomeAtual = false; // the file dialog starts at the name typed
};

// Lists the lines in error of an import in the "Erros de Importação" window.
void MostrarErrosImportacao(QWidget *parent,
                            TZQImportaErro &erros,
                            const QString &arquivo,
                            const QString &tituloRelatorio = QString());

// The widgets one import window shows for its file, and what they hold.
class TZQCamposImportacao {
public:
    explicit TZQCamposImportacao(TZQImportaArquivoTextos textos) : m_textos(std::move(textos)) {}
    // The file name and its "..." button side by side (estreito: the button no wider than 30).
    QHBoxLayout *CriarLinhaArquivo(QWidget *pai, bool estreito);
    // The box (nullptr when the window has none) and the link.
    QCheckBox *CriarPrimeiraLinha(QWidget *pai);
    QLabel *CriarLayout(QWidget *pai, const QString &nome);
    // The name typed, or the one picked in the file dialog.
    void EscolherArquivo();
    QString NomeArquivo() const;
    bool PrimeiraLinhaCabecalho() const;
    QLineEdit *EdtNomeArquivo() const { return m_edtNomeArquivo; }
    const TZQImportaArquivoTextos &Textos() const { return m_textos; }

private:
    QLineEdit *m_edtNomeArquivo = nullptr;
    QPushButton *m_btnArquivo = nullptr;
    QCheckBox *m_cbxCabecalho = nullptr;
    TZQImportaArquivoTextos m_textos;
};

// The dialog form: header, file name, box and link; OK imports and closes on success.
class TZQFrmImportaArquivo : public TKVfrmDialogWH {
    Q_OBJECT
public:
    QString NomeArquivo() const { return m_campos.NomeArquivo(); }
    bool PrimeiraLinhaCabecalho() const { return m_campos.PrimeiraLinhaCabecalho(); }

protected:
    // focarArquivo: the file name has the focus when the window opens.
    TZQFrmImportaArquivo(const TZQImportaArquivoTextos &textos, bool focarArquivo, QWidget *parent);
    // Runs the import of a file whose name is valid; true when it was stored (the
    // window then says so and closes). Says itself why it was not.
    virtual bool Importar(const QString &nome) = 0;
    // Shows the page that describes the file's layout.
    virtual void ExibirLayout() = 0;
    void btnOKClick() override;

private:
    TZQCamposImportacao m_campos;
};

// The two-page wizard: "Bem Vindo" with the file, then "Concluir", which imports.
class TZQWizardImportaArquivo : public QWizard {
    Q_OBJECT
public:
    // The name is checked on the first page; the last one imports.
    bool validateCurrentPage() override;
    QString NomeArquivo() const { return m_campos.NomeArquivo(); }
    bool PrimeiraLinhaCabecalho() const { return m_campos.PrimeiraLinhaCabecalho(); }

protected:
    // The look of the wizard, which differs between the areas that use it.
    struct TAparencia {
        bool Imagens = false;       // pictures on the pages
        bool LayoutAoLado = false;  // the link beside the "CSV" choice, not below it
        bool BotaoEstreito = false; // the "..." button no wider than 30
        QString NomeLayout;         // the link's object name
    };
    TZQWizardImportaArquivo(const TZQImportaArquivoTextos &textos, const TAparencia &aparencia, QWidget *parent);
    virtual bool Importar(const QString &nome) = 0;
    virtual void ExibirLayout() = 0;

private:
    QWizardPage *pagina(const QString &titulo, const QString &descricao, const QString &imagem, bool imagens);

    TZQCamposImportacao m_campos;
};
