#pragma once
// The wizard that imports filed XML files of one kind: it lists the files of a folder
// with their operator and quarter, lets the user mark files of the current operator
// (another operator's files are shown red and cannot be marked) and imports the marked
// ones one after the other under a progress window inside its last page. After a
// failed run it stays open with its buttons back; the files imported before the
// failing one stay imported.
#include "framework/ui/zq_wizard_importacao.h"
#include "xml/import/importa_xml_lista.h"

#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

class QCheckBox;
class QLabel;
class QLineEdit;
class QStatusBar;
class QTableWidget;
class QToolButton;
class QWidget;
class TKVFrmProgress;

class TImportaXMLAssistente : public TZQWizardImportacao {
    Q_OBJECT
public:
    enum Pagina { dxWizardSelecionar, dxWizardConfirmar, dxWizardConcluir };
    enum Coluna {
        ColumnMarcado,
        ColumnTrimestre,
        ColumnRegistroANs,
        ColumnNomeArquivo,
        ColumnArquivoValido,
        ColumnCNPJ
    };

    // The texts of one kind of filing.
    struct TTextos {
        QString caption;         // the window's caption
        QString descricao;       // the first page's description
        QString rotuloPasta;     // the label above the folder edit
        QString tituloProgresso; // the progress window's caption
    };

    ~TImportaXMLAssistente() override;

    // The folder dialog; replaced by the tests.
    std::function<QString(const QString &atual)> SelecionarPasta;

    // The listed files in the grid's order.
    const std::vector<TArquivoXMLImportavel> &Arquivos() const { return m_arquivos; }
    // The paths of the marked rows, in the grid's order.
    QStringList Marcados() const;

    // Where the folder dialog starts when the edit is empty.
    virtual QString PastaInicial() const;

    bool validateCurrentPage() override;

protected:
    TImportaXMLAssistente(const TTextos &textos, QWidget *parent);

    void showEvent(QShowEvent *event) override;

    // The files of the folder that this import reads.
    virtual std::vector<TArquivoXMLImportavel> Listar(const QString &pasta, const QString &operadoraAtual) = 0;
    // Imports the marked files in their order, observed by the progress window. True
    // when all were imported; false after telling the user; an exception is shown in
    // the box "Erro na importação do XML do DIOPS".
    virtual bool ImportarMarcados(const QStringList &arquivos, TKVFrmProgress &progresso) = 0;

    // The grid of the files and the last page's warning, which each kind of filing adjusts.
    QTableWidget *m_cxGridView = nullptr;
    QLabel *m_lblAviso = nullptr;

private:
    void edtPathXmlPropertiesButtonClick();
    void listarPasta(const QString &pasta);
    void cbxTodosClick(bool marcado);
    void Concluir() override;
    void mostrarRotulos(bool visiveis);

    TTextos m_textos;
    std::vector<TArquivoXMLImportavel> m_arquivos;
    int m_qtdMarcado = 0;
    bool m_mostrada = false;

    QLineEdit *m_edtPathXml = nullptr;
    QToolButton *m_btnPathXml = nullptr;
    QCheckBox *m_cbxTodos = nullptr;
    QLabel *m_lblLegenda = nullptr;
    QStatusBar *m_stbStatus = nullptr;
    QWidget *m_pnlProgress = nullptr;
    QLabel *m_lblConcluir = nullptr;
};
